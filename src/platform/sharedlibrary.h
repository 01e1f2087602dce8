#pragma once

#include <QByteArray>
#include <QString>

namespace mireka {

// A large optional library (the sound output, the MIDI synthesiser, the
// speech engine, the word reader) opened by its file name as the dynamic
// loader finds it, when the program first needs it, instead of being linked: a run that never uses it neither maps nor
// relocates it, and a machine without it runs without that feature. The
// library is never unloaded (such libraries keep process-wide state). Which
// functions are needed, how often to open it and what to do without it is
// the caller's, and so is serialising the calls.
class SharedLibrary
{
public:
    // fileName as the package installs it, such as "libespeak-ng.so.1".
    explicit SharedLibrary(const QString &fileName);

    // Where the dynamic loader would find fileName, without opening it (so
    // nothing is mapped or started): a path of its own, or the first folder
    // holding it among LD_LIBRARY_PATH, the folders of the libraries already
    // loaded and the system's library folders. Empty when none holds it; a
    // folder named only in the loader's configuration is not looked in, so
    // empty means "not found here", not "cannot be opened".
    static QString locate(const QString &fileName);

    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // Opens the library (once; later calls answer the same). False, with
    // errorString saying why, when it cannot be opened.
    bool open();
    // Looks up a function of the opened library into fn; false, naming the
    // first missing function in errorString, when it is not there.
    template<typename Function>
    bool resolve(const char *name, Function *&fn)
    {
        fn = reinterpret_cast<Function *>(resolveAddress(name));
        return fn != nullptr;
    }
    QString errorString() const { return m_error; }

private:
    void *resolveAddress(const char *name);

    QByteArray m_fileName;
    void *m_handle = nullptr;
    QString m_error;
    bool m_tried = false;
};

} // namespace mireka

#pragma once

namespace mireka {

// A shared library opened at run time by its soname, for the sound
// libraries that not every run needs (FluidSynth, SDL2): the program then
// neither loads them nor their dependencies at start-up. The handle is never
// closed: these libraries (and the GLib or X11 ones under them) are not made
// to be unloaded, and opening one again only counts up. Which functions to
// look up is the user's matter.
class SharedLibrary
{
public:
    explicit SharedLibrary(const char *soname);

    bool isOpen() const { return m_handle != nullptr; }
    // Sets function to the library's function of that name; false when the
    // library is not open or has none.
    template<typename Function>
    bool resolve(const char *name, Function &function) const
    {
        function = reinterpret_cast<Function>(symbol(name));
        return function != nullptr;
    }

private:
    void *symbol(const char *name) const;

    void *m_handle = nullptr;
};

} // namespace mireka

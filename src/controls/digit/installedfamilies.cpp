/*
 * Remembers two things on first request: whether a font family is installed, and the painter made
 * for a face. Both lookups are const but fill mutable members without a lock, so calls have to
 * stay on one thread.
 */
#include "controls/digit/installedfamilies.h"

#include <utility>

namespace mireka {

InstalledFamilies::InstalledFamilies()
    : InstalledFamilies(fontDatabaseHasFamily)
{
}

InstalledFamilies::InstalledFamilies(FamilyInstalled ask)
    : m_ask(std::move(ask))
{
}

bool InstalledFamilies::contains(const QString &family) const
{
    const auto known = m_known.constFind(family);
    if (known != m_known.constEnd()) {
        return *known;
    }
    const bool installed = m_ask(family);
    m_known.insert(family, installed);
    return installed;
}

FamilyInstalled InstalledFamilies::installed() const
{
    // Captures this, so the function must not be called once this object is gone.
    return [this](const QString &family) { return contains(family); };
}

DigitPainter &InstalledFamilies::painter(qint16 degitStyle, qint16 degitSize, bool bold) const
{
    for (DigitPainter &painter : m_painters) {
        const DigitFont &font = painter.font();
        if (font.degitStyle() == degitStyle && font.degitSize() == degitSize && font.bold() == bold) {
            return painter;
        }
    }
    // Growing a deque at its end leaves references to its elements valid, so painters handed out
    // earlier stay usable.
    return m_painters.emplace_back(DigitFont(degitStyle, degitSize, bold, installed()));
}

} // namespace mireka

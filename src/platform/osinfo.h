#pragma once

#include <QString>

namespace mireka {

// The companion library's GetOsInfo: the name of the running operating
// system as people know it, such as "Debian GNU/Linux 12 (bookworm)". It
// never reads "Windows Vista" (the speech layer compares with that name to
// pick a Vista-only path that does not exist here).
QString GetOsInfo();

} // namespace mireka

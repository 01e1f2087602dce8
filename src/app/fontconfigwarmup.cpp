#include "app/fontconfigwarmup.h"

#include <fontconfig/fontconfig.h>

namespace mireka {

FontConfigWarmUp::FontConfigWarmUp()
    : m_thread([] {
        // The current configuration, made if there is none yet (FcInit);
        // a failure is Qt's to meet again and handle as it always does.
        FcInit();
    })
{
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    finish();
}

void FontConfigWarmUp::finish()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

} // namespace mireka

/*
 * Opens the FluidSynth library at run time and fills a table of its C functions, all or nothing: a
 * caller gets either a table with no null entry or a null pointer. The log is silenced last,
 * through the table itself, so it has to be filled first.
 */
#include "fluidsynthlibrary.h"

#include "platform/sharedlibrary.h"

namespace mireka {

std::shared_ptr<const FluidSynthLibrary> FluidSynthLibrary::load()
{
    SharedLibrary library(QString::fromLatin1(FileName));
    if (!library.open()) {
        return nullptr;
    }
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<FluidSynthLibrary> lib(new FluidSynthLibrary);
// One name serves as both symbol string and member, so the two cannot drift apart.
#define MIREKA_RESOLVE(name) library.resolve(#name, lib->name)
    const bool all = MIREKA_RESOLVE(fluid_set_log_function) && MIREKA_RESOLVE(new_fluid_settings)
        && MIREKA_RESOLVE(delete_fluid_settings) && MIREKA_RESOLVE(fluid_settings_setnum)
        && MIREKA_RESOLVE(fluid_settings_setint) && MIREKA_RESOLVE(fluid_settings_setstr)
        && MIREKA_RESOLVE(new_fluid_synth) && MIREKA_RESOLVE(delete_fluid_synth) && MIREKA_RESOLVE(fluid_synth_sfload)
        && MIREKA_RESOLVE(fluid_synth_system_reset) && MIREKA_RESOLVE(fluid_synth_write_float)
        && MIREKA_RESOLVE(new_fluid_player) && MIREKA_RESOLVE(delete_fluid_player)
        && MIREKA_RESOLVE(fluid_player_add_mem) && MIREKA_RESOLVE(fluid_player_play)
        && MIREKA_RESOLVE(fluid_player_stop) && MIREKA_RESOLVE(fluid_player_get_status)
        && MIREKA_RESOLVE(fluid_player_get_total_ticks) && MIREKA_RESOLVE(fluid_player_get_current_tick);
#undef MIREKA_RESOLVE
    // The chain stops at the first missing symbol, leaving later members null, so the partly
    // filled table is dropped.
    if (!all) {
        return nullptr;
    }
    // FluidSynth prints its complaints about a bad file on the console;
    // failures are silent here, so its messages are dropped.
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
        lib->fluid_set_log_function(level, nullptr, nullptr);
    }
    return lib;
}

} // namespace mireka

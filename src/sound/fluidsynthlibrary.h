#pragma once

#include <fluidsynth.h>

#include <memory>

namespace mireka {

// FluidSynth, opened at run time (the Debian library, by its soname) when
// the first synthesiser is made rather than linked: the library brings some
// forty more (JACK, readline, libinstpatch, codecs ...) that cost start-up
// time and memory which a run without MIDI sounds never needs. The
// functions the program calls are looked up once, with FluidSynth's own
// header giving their types; the members carry the C names so that a call
// reads as in FluidSynth's documentation. Where the library or one of them
// is missing, load() gives null and MIDI sounds play nothing, as without a
// sound font. What to do with the functions is the synthesiser pool's and
// the decoder's matter.
class FluidSynthLibrary
{
public:
    // The library with every function found and its console log silenced;
    // null when it cannot be opened.
    static std::shared_ptr<const FluidSynthLibrary> load();

    // The soname opened.
    static constexpr const char *FileName = "libfluidsynth.so.3";

    decltype(&::fluid_set_log_function) fluid_set_log_function = nullptr;
    decltype(&::new_fluid_settings) new_fluid_settings = nullptr;
    decltype(&::delete_fluid_settings) delete_fluid_settings = nullptr;
    decltype(&::fluid_settings_setnum) fluid_settings_setnum = nullptr;
    decltype(&::fluid_settings_setint) fluid_settings_setint = nullptr;
    decltype(&::fluid_settings_setstr) fluid_settings_setstr = nullptr;
    decltype(&::new_fluid_synth) new_fluid_synth = nullptr;
    decltype(&::delete_fluid_synth) delete_fluid_synth = nullptr;
    decltype(&::fluid_synth_sfload) fluid_synth_sfload = nullptr;
    decltype(&::fluid_synth_system_reset) fluid_synth_system_reset = nullptr;
    decltype(&::fluid_synth_write_float) fluid_synth_write_float = nullptr;
    decltype(&::new_fluid_player) new_fluid_player = nullptr;
    decltype(&::delete_fluid_player) delete_fluid_player = nullptr;
    decltype(&::fluid_player_add_mem) fluid_player_add_mem = nullptr;
    decltype(&::fluid_player_play) fluid_player_play = nullptr;
    decltype(&::fluid_player_stop) fluid_player_stop = nullptr;
    decltype(&::fluid_player_get_status) fluid_player_get_status = nullptr;
    decltype(&::fluid_player_get_total_ticks) fluid_player_get_total_ticks = nullptr;
    decltype(&::fluid_player_get_current_tick) fluid_player_get_current_tick = nullptr;

private:
    FluidSynthLibrary() = default;
};

} // namespace mireka

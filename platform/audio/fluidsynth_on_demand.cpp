// FluidSynth, opened when music is first rendered: every function of its the
// game calls is defined here to call the library's own. A call to one not
// listed fails to link; add it here.
#include <fluidsynth.h>

#include "platform/system/on_demand_library.h"

static_assert(FLUIDSYNTH_VERSION_MAJOR == 2, "the library name below is FluidSynth 2's");

namespace {

lumivar::OnDemandLibrary& FluidSynth() {
    static lumivar::OnDemandLibrary library("libfluidsynth.so.3");
    return library;
}

}  // namespace

LUMIVAR_ON_DEMAND(FluidSynth, void, delete_fluid_settings, (fluid_settings_t *settings), (settings))
LUMIVAR_ON_DEMAND(FluidSynth, void, delete_fluid_synth, (fluid_synth_t *synth), (synth))
LUMIVAR_ON_DEMAND(FluidSynth, fluid_log_function_t, fluid_set_log_function,
                  (int level, fluid_log_function_t fun, void *data), (level, fun, data))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_settings_setint,
                  (fluid_settings_t *settings, const char *name, int val), (settings, name, val))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_settings_setnum,
                  (fluid_settings_t *settings, const char *name, double val), (settings, name, val))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_synth_cc,
                  (fluid_synth_t *synth, int chan, int ctrl, int val), (synth, chan, ctrl, val))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_synth_noteoff, (fluid_synth_t *synth, int chan, int key), (synth, chan, key))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_synth_noteon,
                  (fluid_synth_t *synth, int chan, int key, int vel), (synth, chan, key, vel))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_synth_program_change,
                  (fluid_synth_t *synth, int chan, int program), (synth, chan, program))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_synth_set_reverb_group_damp,
                  (fluid_synth_t *synth, int fx_group, double damping), (synth, fx_group, damping))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_synth_set_reverb_group_level,
                  (fluid_synth_t *synth, int fx_group, double level), (synth, fx_group, level))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_synth_set_reverb_group_roomsize,
                  (fluid_synth_t *synth, int fx_group, double roomsize), (synth, fx_group, roomsize))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_synth_set_reverb_group_width,
                  (fluid_synth_t *synth, int fx_group, double width), (synth, fx_group, width))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_synth_sfload,
                  (fluid_synth_t *synth, const char *filename, int reset_presets), (synth, filename, reset_presets))
LUMIVAR_ON_DEMAND(FluidSynth, int, fluid_synth_write_float,
                  (fluid_synth_t *synth, int len, void *lout, int loff, int lincr, void *rout, int roff, int rincr),
                  (synth, len, lout, loff, lincr, rout, roff, rincr))
LUMIVAR_ON_DEMAND(FluidSynth, fluid_settings_t *, new_fluid_settings, (), ())
LUMIVAR_ON_DEMAND(FluidSynth, fluid_synth_t *, new_fluid_synth, (fluid_settings_t *settings), (settings))

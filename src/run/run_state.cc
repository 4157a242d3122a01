/*
 * Wires the page engine to the run; its hooks capture this, so the run state must stay at the
 * address where it was built.
 */
#include "run/run_state.h"

#include "device/device_side_sink.h"
#include "leaf/verbose_display.h"
#include "run/console.h"

namespace vorlane {

RunState::RunState(Host& h)
    : host(h),
      con(h.Screen()),
      sideSink(std::make_unique<DeviceSideSink>(*this)),
      engine(settings, geometry, control, *sideSink,
             EngineHooks{&h, [this] { UserAbort(*this); },
                         [this](const PagePosition& p) { ShowPosition(*this, p); },
                         [this] { return host.Now(); }, MakeFileSpool}) {}

}  // namespace vorlane

/*
 * Puts a handler that only sets a flag in place of Xlib's from construction to end(), for X11
 * windows alone; without TT_X11 nothing is caught.
 */
#include "runtime/platform/sdl/DisplayErrors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef TT_X11
#include <X11/Xlib.h>
#endif

namespace tt {

#ifdef TT_X11
namespace {

bool caught = false;

int noteError(Display*, XErrorEvent*) {
    caught = true;
    return 0;
}

}  // namespace

DisplayErrorsCaught::DisplayErrorsCaught(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display_ = info.info.x11.display;
    caught = false;
    previous_ = reinterpret_cast<void*>(XSetErrorHandler(&noteError));
}

bool DisplayErrorsCaught::end() {
    if (!display_) return false;
    // Errors arrive later than the requests that cause them: this round trip brings them in while
    // noteError is still installed.
    XSync(static_cast<Display*>(display_), False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
    display_ = nullptr;
    return caught;
}
#else
DisplayErrorsCaught::DisplayErrorsCaught(SDL_Window*) {}

bool DisplayErrorsCaught::end() { return false; }
#endif

}  // namespace tt

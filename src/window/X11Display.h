#pragma once

namespace calvenne::window {

// Sends the requests Qt has queued for the X server now. Qt, under its GLib
// event loop, sends its queue only when the server has sent something
// (input, exposure): a fade stepped by a timer alone would stall at its
// first level. (QGuiApplication::sync would send it too, but runs the event
// loop, and with it the next fade step, inside the caller.) Does nothing
// away from X11.
void sendToDisplayNow();

// Whether a compositing manager draws the X screens, by the convention all
// of them keep: it owns the selection _NET_WM_CM_S<screen>. False away from
// X11.
bool compositorRuns();

} // namespace calvenne::window

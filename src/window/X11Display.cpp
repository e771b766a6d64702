#include "X11Display.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace calvenne::window {

namespace {

xcb_connection_t *x11Connection()
{
    // Qt's offscreen platform answers as X11 too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

bool selectionHasOwner(xcb_connection_t *connection, const QByteArray &name)
{
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()),
        nullptr);
    if (!atom)
        return false;
    // Only-if-exists: no atom, no owner ever.
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

} // namespace

void sendToDisplayNow()
{
    if (xcb_connection_t *connection = x11Connection())
        xcb_flush(connection);
}

bool compositorRuns()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    // Qt does not say which screen it opened. Displays of several X screens
    // are rare: a compositor on any of them counts.
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
        if (selectionHasOwner(connection, "_NET_WM_CM_S" + QByteArray::number(screen)))
            return true;
    }
    return false;
}

} // namespace calvenne::window

#pragma once

#include <cstdint>
#include <xcb/xcb.h>

// The atom of `name` on the connection Qt talks to the X server through; XCB_ATOM_NONE when
// the server does not answer.
std::uint32_t internXcbAtom(xcb_connection_t *connection, const char *name);

// The listening socket. The HTTP library listens with a short queue of
// connections waiting to be accepted, so a burst of players submitting at
// once would see connections dropped and retried a second later; the queue
// is made longer once the library listens (the kernel takes a second listen).
#pragma once

constexpr int kListenBacklog = 1024;

// What the library's own socket set-up does: the port can be taken again at
// once after a restart.
void ReuseAddress(int socket);
void LengthenListenQueue(int socket);

#pragma once
// The null platform: a backend for every seam of PlatformServices that plays,
// draws, shows and sends nothing, which is what a seam gets when no port
// names a backend for it. NullPlatform.cpp is also the template of a port:
// it lists every call a new platform must answer, with what the real
// backend does.

namespace platform {

struct PlatformServices;

// Every member set; the backends live as long as the process.
const PlatformServices& nullPlatform();

}  // namespace platform

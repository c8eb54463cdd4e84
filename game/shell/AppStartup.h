#pragma once
// The start-up and shutdown work of the init and end hooks.

#include <string>

namespace KAV {

class gcConfig;

// On the main thread, in the init hook: mounts the root's files, "data" and every group
// below "data/share", reads game.xml, the edition and its gameplay file, selects the
// language and loads its strings, loads the screen-edge sprites, reads the user's
// full-screen choice, sets the video mode and makes the game object (kept in the services
// object; it is never deleted). `resourceRoot` is the folder g_resources reads ("" for the
// current folder). False, after the load-error box naming the file, when the edition or
// "data data.xml" is missing; a missing game.xml, editions file, gameplay file or
// strings.xml ends the process.
[[nodiscard]] bool AppInit(gcConfig& config, const std::string& resourceRoot);
// With the program's configuration object and resource root.
[[nodiscard]] bool AppInit();

// Deletes the screen-edge sprites, shuts the game object down (it saves), deletes every
// window, unloads the packs and the language, unmounts every data group and deletes the
// services object. The game object stays.
void AppShutdown(gcConfig& config);
void AppShutdown();

} // namespace KAV

#pragma once
// The browser build's persistent storage: the player's home folder (preferences and level files) lives in
// IndexedDB through emscripten's file system. persistence.js loads it before the game starts; this hands
// every save and removal over to it at once, so that a closed tab loses nothing that was saved.
namespace rubble {

// Makes each completed atomic write and each removal in the data folder flush the folder to IndexedDB.
void attachBrowserStorage();

}  // namespace rubble

#pragma once
// What light sets up in the host when the host initialises it and takes
// back at unload: its ten commands (through spacekit's shared command
// manager), the light list palette and LIGHTLISTSTATE.
#pragma GCC visibility push(hidden)

void registerCommands();
void initModule();
void unloadModule();

#pragma GCC visibility pop

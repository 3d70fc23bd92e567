#pragma once
// Publishing one drawing with the stored automatic publish settings: on
// request (AUTOPUBLISH), after a save or on close.
#pragma GCC visibility push(hidden)

enum AutoPublishTrigger { kAutoPublishOnRequest = 0, kAutoPublishOnSave = 1, kAutoPublishOnClose = 2 };

// RTNORM when the job ran, RTCAN otherwise (settings not readable, the
// trigger not wanted, the user said No, or the job failed). A non-empty
// outputFolder overrides the stored one.
int autoPublish(const wchar_t* drawingPath, const wchar_t* outputFolder, int trigger);

// The stored automatic publish settings' output type
// (PublishManager::PublishType); the default type when none are stored.
int autoPublishType();

#pragma GCC visibility pop

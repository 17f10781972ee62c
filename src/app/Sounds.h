#pragma once

#include "app/ResourceFile.h"

// The built-in sounds, loaded on first use and shared; nothing when missing (the next call tries
// again). Without an audio device a sound plays silently.

// Played when holding Shift reset the preferences to their defaults.
ResourceFile::Sound sndResetPreferences();
// Played through App::PlaySound when the update check finds a newer version.
ResourceFile::Sound sndNewVersion();

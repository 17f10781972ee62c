#pragma once

#include <memory>

class QSoundEffect;

// The built-in sounds, loaded on first use and shared; nothing when missing (the next call tries
// again). Without an audio device a sound plays silently.
using Sound = std::shared_ptr<QSoundEffect>;

// A new sound effect of the sound resource id; nothing when it is missing.
Sound LoadSound(int id);
// Plays a sound when the preference SoundEffects is on.
void PlaySound(const Sound& sound);

// Played when holding Shift reset the preferences to their defaults.
Sound sndResetPreferences();
// Played through PlaySound when the update check finds a newer version.
Sound sndNewVersion();

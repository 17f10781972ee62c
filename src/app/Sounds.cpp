#include "app/Sounds.h"

#include <QCoreApplication>
#include <QSoundEffect>

namespace {

ResourceFile::Sound gResetPreferences;
ResourceFile::Sound gNewVersion;

// Sounds must go while the application object still exists: the audio system needs it.
void ReleaseSounds()
{
    gResetPreferences.reset();
    gNewVersion.reset();
}

ResourceFile::Sound Load(ResourceFile::Sound& cache, int id)
{
    if (!cache) {
        cache = ResourceFile::GetSound(id);
        static const bool releaseRegistered = (qAddPostRoutine(ReleaseSounds), true);
        Q_UNUSED(releaseRegistered);
    }
    return cache;
}

} // namespace

ResourceFile::Sound sndResetPreferences()
{
    return Load(gResetPreferences, 168);
}

ResourceFile::Sound sndNewVersion()
{
    return Load(gNewVersion, 169);
}

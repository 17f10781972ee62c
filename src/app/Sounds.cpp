#include "app/Sounds.h"

namespace {

ResourceFile::Sound Load(ResourceFile::Sound& cache, int id)
{
    if (!cache)
        cache = ResourceFile::GetSound(id);
    return cache;
}

} // namespace

ResourceFile::Sound sndResetPreferences()
{
    static ResourceFile::Sound cache;
    return Load(cache, 168);
}

ResourceFile::Sound sndNewVersion()
{
    static ResourceFile::Sound cache;
    return Load(cache, 169);
}

/*
 * Loads the two built-in sounds on demand into shared globals and plays sounds subject to a
 * preference. The first load also registers the routine that drops the globals at shutdown.
 */
#include "app/Sounds.h"

#include "platform/NilObjectException.h"
#include "services/App.h"
#include "services/ResourceFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace {

Sound gResetPreferences;
Sound gNewVersion;

// Sounds must go while the application object still exists: the audio system needs it.
void ReleaseSounds()
{
    gResetPreferences.reset();
    gNewVersion.reset();
}

Sound Load(Sound& cache, int id)
{
    if (!cache) {
        cache = LoadSound(id);
        // The static's single initialisation does the registering, so later loads do not add the
        // routine again.
        static const bool releaseRegistered = (qAddPostRoutine(ReleaseSounds), true);
        Q_UNUSED(releaseRegistered);
    }
    return cache;
}

} // namespace

Sound LoadSound(int id)
{
    const QString path = ResourceFile::SoundPath(id);
    if (!QFile::exists(path))
        return nullptr;
    auto sound = std::make_shared<QSoundEffect>();
    // A resource path starts with a colon, so ":/a.wav" becomes the URL "qrc:/a.wav".
    sound->setSource(QUrl(QStringLiteral("qrc") + path));
    return sound;
}

void PlaySound(const Sound& sound)
{
    // With the preference off, a null sound never reaches Checked.
    if (App::Preferences().SoundEffects)
        Checked(sound).play();
}

Sound sndResetPreferences()
{
    return Load(gResetPreferences, 168);
}

Sound sndNewVersion()
{
    return Load(gNewVersion, 169);
}

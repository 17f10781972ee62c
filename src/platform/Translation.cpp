/*
 * Forwards each text request to one process-wide lookup function; while none is set, texts are
 * empty.
 */
#include "platform/Translation.h"

namespace {
Translation::Lookup currentLookup = nullptr;
}

void Translation::SetLookup(Lookup lookup)
{
    currentLookup = lookup;
}

QString Translation::Text(const QString& key)
{
    return currentLookup ? currentLookup(key) : QString();
}

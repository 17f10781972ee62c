#pragma once

#include "model/claProject.h"
#include "model/claDynamicVariables.h"

// Defaults every text or run starts from, gathered once for each kind of font default (an old
// file's or the current one's) and copied from then on, which costs far less than writing them
// key by key. A build's worker threads may read the first texts at once: each kind is gathered
// by the first use of a static of its own, which the others wait for.
template <claDynamicVariables (*Gather)(claProject*)>
const claDynamicVariables& FontDefaultsOnce(claProject* project)
{
    if (project && project->OpenOldFontHack) {
        static const claDynamicVariables oldFile = Gather(project);
        return oldFile;
    }
    static const claDynamicVariables current = Gather(project);
    return current;
}

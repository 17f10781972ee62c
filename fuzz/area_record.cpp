// One page area record with its items and guides.
#include "FuzzSupport.h"

#include "model/claProject.h"
#include "pages/claItemPrototypes.h"
#include "pages/claPageArea.h"

namespace {

QByteArray Resaved(const QByteArray& bytes)
{
    claProject project;
    claPageArea area(&project, std::make_shared<claDynamicVariables>(), 0, QString());
    claItemPrototypes prototypes;
    LoadBytes(area, bytes, prototypes);
    return SavedBytes(area);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray saved;
    // Only the first pass may refuse its input. The second Resaved runs outside Accepted, so a
    // LoadError on bytes the program saved itself goes uncaught and ends the run as a finding.
    if (Accepted([&] { saved = Resaved(FuzzInput(data, size)); }))
        RequireSame(saved, Resaved(saved), "area record");
    return 0;
}

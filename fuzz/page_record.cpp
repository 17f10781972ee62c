// One page record with its areas and their items.
#include "FuzzSupport.h"

#include "model/claProject.h"
#include "pages/claItemPrototypes.h"
#include "pages/claPage.h"

namespace {

QByteArray Resaved(const QByteArray& bytes)
{
    // Declared before the page, so it is destroyed after it: the page is given a pointer to this
    // project. A new project for each call keeps the two passes independent.
    claProject project;
    claPage page(&project, std::make_shared<claDynamicVariables>(), 0, 0, QString());
    claItemPrototypes prototypes;
    LoadBytes(page, bytes, prototypes);
    return SavedBytes(page);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray saved;
    if (Accepted([&] { saved = Resaved(FuzzInput(data, size)); }))
        RequireSame(saved, Resaved(saved), "page record");
    return 0;
}

// The attribute bag record every model object stores its values in.
#include "FuzzSupport.h"

#include "model/claDynamicVariables.h"

namespace {

QByteArray Resaved(const QByteArray& bytes)
{
    claDynamicVariables bag;
    LoadBytes(bag, bytes);
    return SavedBytes(bag);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray saved;
    if (Accepted([&] { saved = Resaved(FuzzInput(data, size)); }))
        RequireSame(saved, Resaved(saved), "attribute bag");
    return 0;
}

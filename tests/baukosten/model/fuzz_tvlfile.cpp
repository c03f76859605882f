// Opens any bytes as a *.tvl file, as the estimator does: the file read, the quick estimate, the detail prices
// with their factor texts and the plausibility check.

#include "baukosten/model/cbaukostendoc.h"
#include "tests/support/fuzzinput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = tests::FuzzInput::instance().write(QStringLiteral("haus.tvl"), data, size);
    CBaukostenDoc document;
    if (document.OnNewDocument() && document.OnOpenDocument(path))
        document.CheckPlausibility();
    return 0;
}

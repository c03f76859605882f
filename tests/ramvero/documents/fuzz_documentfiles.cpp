// Opens any bytes as a document file of the calculator, of the kind the first byte chooses (cost estimate, fee,
// sale, letting), in a running calculator as a person would: the record read, its currency reconciled with the
// calculator's, the form filled, the inputs checked and the results calculated and shown.

#include "platform/mfc-ui/modulefilename.h"
#include "ramvero/app/cramveroapp.h"
#include "tests/ramvero/app/rmvinifixture.h"
#include "tests/support/fuzzinput.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QSettings>

#include <cstddef>
#include <cstdint>

namespace {

// The calculator started once on a program folder with a complete rmv.ini, without its start hint.
CRamveroApp &calculator()
{
    static CRamveroApp *app = [] {
        const QString folder = tests::FuzzInput::instance().folder() + QStringLiteral("/programm");
        QDir().mkpath(folder);
        RmvIniFixture::complete().write(folder);
        ModuleFileName::Redirect(folder + QStringLiteral("/ramvero"));
        QSettings registry(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrana"),
                           QStringLiteral("Ostrana"));
        registry.setValue(QStringLiteral("Settings/ShowStartHinweis"), 0);
        auto *started = new CRamveroApp;
        if (!started->InitInstance())
            qFatal("the calculator did not start");
        return started;
    }();
    return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const char *const extensions[] = {".rbk", ".rhn", ".rvk", ".rvm"};
    CRamveroApp &app = calculator();
    const QString path = tests::FuzzInput::instance().write(
        QStringLiteral("dokument") + QLatin1String(extensions[data[0] % 4]), data + 1, size - 1);
    app.OpenDocumentFile(path);
    app.CloseAllDocuments();
    // The closed windows go as the event loop would delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

#include "baukosten/app/cbaukostenapp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    CBaukostenApp app;
    return app.Run();
}

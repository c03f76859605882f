#include "diary/app/diarystartup.h"
#include "diary/app/startuprecording.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/editor/vlxitemdelegate.h"

#include <QApplication>

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(vlxdatabase);
    Q_INIT_RESOURCE(diaryicons);
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    VLXItemDelegate::registerFactory();
    const StartupRecording recording;
    return DiaryStartup::run();
}

#include <QApplication>
#include <QLocale>

#include "window/frm_main.h"
#include "window/qt_number_settings.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    frmMain window(numberSettingsFrom(QLocale::system()), QCoreApplication::applicationDirPath());
    window.showMaximized();
    return app.exec();
}

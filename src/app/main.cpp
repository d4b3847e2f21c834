#include <QApplication>
#include <QLocale>
#include <csignal>

#include "window/frm_main.h"
#include "locale/qt_number_settings.h"

int main(int argc, char* argv[])
{
    // Under a file-size limit a write past it should fail and be reported, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    frmMain window(Locale::numberSettingsFrom(QLocale::system()), QCoreApplication::applicationDirPath());
    window.showMaximized();
    return app.exec();
}

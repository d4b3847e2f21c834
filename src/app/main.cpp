#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <csignal>

#include "locale/qt_number_settings.h"
#include "project_info.h"
#include "window/frm_main.h"
#include "window/files/result_place.h"

int main(int argc, char* argv[])
{
    // Under a file-size limit a write past it should fail and be reported, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(ProjectInfo::kVersion));
    // Ties the window to the installed desktop entry, whose icon the task bar then shows.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ProjectInfo::kApplicationId));
    QIcon icon;
    for (const int size : {48, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(QString::fromLatin1(ProjectInfo::kApplicationId)));
    }
    QApplication::setWindowIcon(icon);

    frmMain window(Locale::numberSettingsFrom(QLocale::system()), QCoreApplication::applicationDirPath());
    // Installed, the program's folder is one that users cannot write.
    window.setResultFolders(ResultPlace::desktopFolders(QCoreApplication::applicationDirPath()));
    window.showMaximized();
    return app.exec();
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

int main(int argc, char* argv[])
{
    // Test discovery runs the program outside CTest's environment, where there may be no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // One font on every machine, whatever the system's default is: the window's texts are then
    // laid out alike wherever the tests run. Liberation Sans comes with the project's packages.
    if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))) {
        QFont font = QApplication::font();
        font.setFamily(QStringLiteral("Liberation Sans"));
        QApplication::setFont(font);
    } else {
        qWarning("Liberation Sans is not installed: the window tests run in the system's default font");
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

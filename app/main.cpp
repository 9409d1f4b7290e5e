#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantu"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vantu"));
    window.resize(1200, 1000);
    window.show();
    return app.exec();
}

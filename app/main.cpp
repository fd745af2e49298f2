#include <QApplication>
#include <QMainWindow>
#include <QPalette>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("Stellavigant"));
    QPalette palette = fenetre.palette();
    palette.setColor(QPalette::Window, Qt::black);
    fenetre.setPalette(palette);
    fenetre.setAutoFillBackground(true);
    fenetre.showMaximized();
    return app.exec();
}

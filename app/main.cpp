#include "workspace/MDIfrmMenu.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MDIfrmMenu fenetre;
    fenetre.MDIForm_Load();
    // The about box's closing may have come after every window was gone.
    if (!fenetre.isVisible())
        return 0;
    return app.exec();
}

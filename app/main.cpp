#include "shell/MDIfrmMenu.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Standard buttons (Oui, Non, Annuler) in the user's language, as the system's own boxes.
    QTranslator traductionQt;
    if (traductionQt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traductionQt);

    MDIfrmMenu fenetre;
    fenetre.MDIForm_Load();
    // The about box's closing may have come after every window was gone.
    if (!fenetre.isVisible())
        return 0;
    return app.exec();
}

#include "shell/MDIfrmMenu.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The toolkit took the C library's locale from the desktop; numbers are
    // read and written without it, and this keeps any library from using it.
    std::setlocale(LC_NUMERIC, "C");
    // Standard buttons (Oui, Non, Annuler) in the user's language, as the system's own boxes.
    QTranslator traductionQt;
    if (traductionQt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traductionQt);
    // The windows are drawn for left-to-right French and English texts; an
    // Arabic or Hebrew desktop would mirror them (and the sky view's clicks).
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    MDIfrmMenu fenetre;
    fenetre.MDIForm_Load();
    // The about box's closing may have come after every window was gone.
    if (!fenetre.isVisible())
        return 0;
    return app.exec();
}

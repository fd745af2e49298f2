/*
 * Sets up one shared headless Qt application per process, with the French locale, the program's
 * data folder, the loaded catalogue, a fixed clock and scripted message boxes, then turns raw
 * fuzzer bytes into bytes, Windows-1252 text, fields or a file in a temporary folder. verifier
 * aborts when a property fails.
 */
#include "support/fuzz.h"

#include "platform/programme.h"
#include "platform/texte8bits.h"
#include "support/services_doubles.h"
#include "texts/langue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

struct Environnement
{
    Environnement()
    {
        // The platform variable must be set before the QApplication is built, or it would look for
        // a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        application = new QApplication(argc, argv);
        definirDossierProgramme(QStringLiteral(SV_SOURCE_DIR "/data"));
        chargerCatalogue();
    }
    // These members live as long as the QApplication, which keeps references to argc and argv.
    int argc = 1;
    char nom[5] = "fuzz";
    char* argv[2] = {nom, nullptr};
    QApplication* application = nullptr;  // never destroyed: the fuzzer ends the process at any moment
    HorlogeFixe horloge{QDateTime(QDate(2026, 3, 4), QTime(9, 15, 2))};
    MessagesScriptes messages;
};

Environnement& environnement()
{
    // Allocated and never deleted, so no destructor runs when the process ends.
    static Environnement* e = new Environnement;
    return *e;
}

// Removed when the fuzzer ends normally.
QTemporaryDir& dossierEntrees()
{
    static const QString memoire = QStringLiteral("/dev/shm");
    // Uses /dev/shm when it exists; otherwise an empty template is passed.
    static QTemporaryDir dossier(QDir(memoire).exists() ? memoire + QStringLiteral("/fuzz-XXXXXX") : QString());
    return dossier;
}

}  // namespace

void preparerFuzz()
{
    Environnement& e = environnement();
    // Boxes answer with their first button; none is kept from one input to the next.
    e.messages.affiches.clear();
}

QByteArray octetsEntree(const uint8_t* donnees, size_t taille)
{
    return QByteArray(reinterpret_cast<const char*>(donnees), qsizetype(taille));
}

QString texteEntree(const uint8_t* donnees, size_t taille)
{
    return depuis1252(octetsEntree(donnees, taille));
}

// Example: "a\nb\nc" with nombre 2 gives "a" and "b\nc", and an empty text with nombre 3 gives
// three empty fields.
QStringList champsEntree(const QString& texte, QChar separateur, int nombre)
{
    QStringList champs;
    qsizetype debut = 0;
    while (champs.size() < nombre - 1) {
        const qsizetype fin = texte.indexOf(separateur, debut);
        if (fin < 0)
            break;
        champs.append(texte.mid(debut, fin - debut));
        debut = fin + 1;
    }
    champs.append(texte.mid(debut));
    while (champs.size() < nombre)
        champs.append(QString());
    return champs;
}

QString fichierEntree(const QByteArray& octets, const QString& nom)
{
    const QString chemin = dossierEntrees().filePath(nom);
    QFile f(chemin);
    // A short write counts as failure too and aborts.
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
        verifier(false, "the input file can be written");
    return chemin;
}

void verifier(bool condition, const char* propriete)
{
    if (condition)
        return;
    std::fprintf(stderr, "property broken: %s\n", propriete);
    // A broken property aborts the process, so the fuzzer records the input as a crash.
    std::abort();
}

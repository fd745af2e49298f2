/*
 * Tests translation through a language file. traduireMessage takes texts from [messages], with
 * built-in texts as a fallback. traduireFeuille sets a window's title from [fenetres], the
 * captions of its controls, matched by object name, from the form's own section, and tooltips from
 * that name followed by "TTT". lireCleValeur walks the text of a section, and lireIni reads one
 * value of a profile file. The fixture writes the file and points the global fichierLangue at it.
 * TearDown clears that global so that later tests see no file.
 */
#include "texts/langue.h"
#include "platform/texte8bits.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A small window with one control of each captioned kind.
struct Fenetre
{
    // Translation finds the controls by their object names, so each name matches a key used in the
    // test files.
    QWidget fenetre;
    QLabel* lblA;
    QLabel* lblB;
    QPushButton* cmdFermer;
    QGroupBox* fraPosition;
    QCheckBox* chkEstime;
    QLineEdit* txtDegres;
    QMenu* mnuFichier;
    QAction* mnuQuitter;

    // The window keeps "Essai" as its title and each control its first caption unless a
    // translation replaces them.
    Fenetre()
    {
        fenetre.setObjectName(QStringLiteral("frmEssai"));
        fenetre.setWindowTitle(QStringLiteral("Essai"));
        // Every widget ends up a child of the window through the layout, which the window then
        // owns.
        auto* disposition = new QVBoxLayout(&fenetre);
        auto* barre = new QMenuBar(&fenetre);
        disposition->setMenuBar(barre);
        mnuFichier = barre->addMenu(QStringLiteral("&Fichier"));
        mnuFichier->setObjectName(QStringLiteral("mnuFichier"));
        mnuQuitter = mnuFichier->addAction(QStringLiteral("&Quitter"));
        mnuQuitter->setObjectName(QStringLiteral("mnuQuitter"));
        lblA = ajouter<QLabel>(disposition, "lblA", "A");
        lblB = ajouter<QLabel>(disposition, "lblB", "B");
        cmdFermer = ajouter<QPushButton>(disposition, "cmdFermer", "Fermer");
        // "Position" is the group box's title, which fraPosition in a file replaces.
        fraPosition = new QGroupBox(QStringLiteral("Position"));
        fraPosition->setObjectName(QStringLiteral("fraPosition"));
        disposition->addWidget(fraPosition);
        chkEstime = ajouter<QCheckBox>(disposition, "chkEstime", "Estime");
        // The line edit starts with "48" so a test can show that translation leaves its text
        // alone.
        txtDegres = ajouter<QLineEdit>(disposition, "txtDegres", "48");
    }

    template <typename T>
    T* ajouter(QVBoxLayout* disposition, const char* nom, const char* texte)
    {
        // T must have a constructor taking a QString caption.
        auto* controle = new T(QString::fromLatin1(texte));
        controle->setObjectName(QString::fromLatin1(nom));
        disposition->addWidget(controle);
        return controle;
    }
};

// Writes a language file and makes it the one in use for the test.
class LangueEssai : public ::testing::Test
{
protected:
    // fichierLangue is global, so leaving it set would make later tests, including the ones
    // without this fixture, read a deleted file.
    void TearDown() override { fichierLangue.clear(); }

    void utiliser(const QString& contenu)
    {
        // The same path each time, so a second call overwrites the file the first one wrote.
        chemin_ = dossier_.filePath(QStringLiteral("Essai.lng"));
        QFile f(chemin_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written in Windows-1252, the encoding the program reads, so "é" is a single byte in the
        // file.
        f.write(vers1252(contenu));
        f.close();
        fichierLangue = chemin_;
    }

    QTemporaryDir dossier_;
    QString chemin_;
};

using TraduireMessage = LangueEssai;

TEST_F(TraduireMessage, TextesIntegresSansFichier)
{
    // Both "default" and an empty name mean no file: only built-in texts.
    for (const QString& langue : {QStringLiteral("default"), QString()}) {
        fichierLangue = langue;
        EXPECT_EQ(traduireMessage(QStringLiteral("hvnulle")), QStringLiteral("True altitude can't be null"));
        EXPECT_EQ(traduireMessage(QStringLiteral("astre")), QStringLiteral("Body"));
        EXPECT_EQ(traduireMessage(QStringLiteral("cliquezsurunastre")), QStringLiteral("Click on a body to select it"));
        // "Sun" has no built-in text, so its key comes back. "Hvnulle" differs from "hvnulle" only
        // in case and still gets no built-in text.
        EXPECT_EQ(traduireMessage(QStringLiteral("Sun")), QStringLiteral("Sun"));
        EXPECT_EQ(traduireMessage(QStringLiteral("Hvnulle")), QStringLiteral("Hvnulle"));
    }
}

TEST_F(TraduireMessage, DuFichierSinonIntegreJamaisVide)
{
    // Lines end in CRLF; "Age" has an empty value, and "long" has a value of 300 characters.
    utiliser(QStringLiteral("[messages]\r\nSun=Soleil\r\nastre=Astre\r\nAge=\r\nlong=%1\r\n")
                 .arg(QString(300, u'x')));
    EXPECT_EQ(traduireMessage(QStringLiteral("Sun")), QStringLiteral("Soleil"));
    EXPECT_EQ(traduireMessage(QStringLiteral("astre")), QStringLiteral("Astre"));
    // Missing or empty in the file: the built-in text, else the key.
    EXPECT_EQ(traduireMessage(QStringLiteral("hvnulle")), QStringLiteral("True altitude can't be null"));
    EXPECT_EQ(traduireMessage(QStringLiteral("Moon")), QStringLiteral("Moon"));
    EXPECT_EQ(traduireMessage(QStringLiteral("Age")), QStringLiteral("Age"));
    // The 300-character value comes back cut to 254 characters.
    EXPECT_EQ(traduireMessage(QStringLiteral("long")), QString(254, u'x'));

    // A file that disappears reads as empty: built-in texts again.
    QFile::remove(chemin_);
    // The file is gone but fichierLangue still names it.
    EXPECT_EQ(traduireMessage(QStringLiteral("Sun")), QStringLiteral("Sun"));
}

TEST_F(TraduireMessage, LeFichierEstRelaChaqueFois)
{
    // Lines ending in a bare LF are read too.
    utiliser(QStringLiteral("[messages]\nSun=Soleil\n"));
    EXPECT_EQ(traduireMessage(QStringLiteral("Sun")), QStringLiteral("Soleil"));
    utiliser(QStringLiteral("[messages]\nSun=Sol\n"));
    // The new value shows at once, so nothing read earlier is kept between calls.
    EXPECT_EQ(traduireMessage(QStringLiteral("Sun")), QStringLiteral("Sol"));
}

using TraduireFeuille = LangueEssai;

TEST_F(TraduireFeuille, LegendesInfobullesEtTitre)
{
    // lblB's value holds a second "=", lblA is given twice, txtDegres is an entry box, lblInconnu
    // names no control, and the TTT section gives tooltips.
    utiliser(QString::fromUtf8("[fenetres]\r\nfrmEssai=Trial\r\n"
                               "[frmEssai]\r\nlblA=North\r\nlblB=a=b\r\ncmdFermer=&Close\r\n"
                               "fraPosition=Position é\r\nchkEstime=\r\nmnuFichier=&File\r\nmnuQuitter=&Quit\r\n"
                               "txtDegres=ignored\r\nlblInconnu=nothing\r\nlblA=Nord\r\n"
                               "[frmEssaiTTT]\r\ncmdFermer=Closes the window\r\nmnuQuitter=Ends\r\n"));
    Fenetre f;
    traduireFeuille(&f.fenetre, QStringLiteral("frmEssai"));
    EXPECT_EQ(f.fenetre.windowTitle(), QStringLiteral("Trial"));
    EXPECT_EQ(f.lblA->text(), QStringLiteral("Nord")) << "the later entry wins";
    // Only the first "=" divides a key from its value.
    EXPECT_EQ(f.lblB->text(), QStringLiteral("a=b"));
    EXPECT_EQ(f.cmdFermer->text(), QStringLiteral("&Close"));
    EXPECT_EQ(f.fraPosition->title(), QString::fromUtf8("Position é"));
    EXPECT_EQ(f.chkEstime->text(), QString()) << "an empty value is a caption too";
    EXPECT_EQ(f.mnuFichier->title(), QStringLiteral("&File"));
    EXPECT_EQ(f.mnuQuitter->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(f.txtDegres->text(), QStringLiteral("48")) << "an entry box has no caption";
    EXPECT_EQ(f.cmdFermer->toolTip(), QStringLiteral("Closes the window"));
    EXPECT_EQ(f.mnuQuitter->toolTip(), QStringLiteral("Ends"));
}

TEST_F(TraduireFeuille, RienSansFichierNiSection)
{
    for (const QString& langue : {QStringLiteral("default"), QString()}) {
        fichierLangue = langue;
        Fenetre f;
        traduireFeuille(&f.fenetre, QStringLiteral("frmEssai"));
        EXPECT_EQ(f.fenetre.windowTitle(), QStringLiteral("Essai"));
        EXPECT_EQ(f.lblA->text(), QStringLiteral("A"));
    }
    // The window's section is missing and its entry in [fenetres] is empty.
    utiliser(QStringLiteral("[fenetres]\nfrmEssai=\n[frmAutre]\nlblA=Other\n"));
    Fenetre f;
    traduireFeuille(&f.fenetre, QStringLiteral("frmEssai"));
    EXPECT_EQ(f.fenetre.windowTitle(), QStringLiteral("Essai")) << "an empty caption keeps the title";
    EXPECT_EQ(f.lblA->text(), QStringLiteral("A"));
}

TEST_F(TraduireFeuille, InfobullesSansSectionDeLegendes)
{
    // A tooltip section works alone: the caption stays, the tooltip is set.
    utiliser(QStringLiteral("[frmEssaiTTT]\nlblA=Tip\n"));
    Fenetre f;
    traduireFeuille(&f.fenetre, QStringLiteral("frmEssai"));
    EXPECT_EQ(f.lblA->text(), QStringLiteral("A"));
    EXPECT_EQ(f.lblA->toolTip(), QStringLiteral("Tip"));
}

TEST_F(TraduireFeuille, UneCleVideArreteLaLecture)
{
    // The line "=x" has an empty key, and reading stops there, so lblB keeps "B".
    utiliser(QStringLiteral("[frmEssai]\nlblA=North\n=x\nlblB=South\n"));
    Fenetre f;
    traduireFeuille(&f.fenetre, QStringLiteral("frmEssai"));
    EXPECT_EQ(f.lblA->text(), QStringLiteral("North"));
    EXPECT_EQ(f.lblB->text(), QStringLiteral("B"));
}

TEST_F(TraduireFeuille, UneLongueSectionEstLueEntiere)
{
    // Far beyond 1024 characters: the last control must still be translated.
    QString section = QStringLiteral("[frmEssai]\n");
    // Each line is over 50 characters, so the 60 lines come to about 3000 characters before
    // cmdFermer.
    for (int i = 0; i < 60; ++i)
        section += QStringLiteral("lblAbsent%1=%2\n").arg(i).arg(QString(40, u'y'));
    section += QStringLiteral("cmdFermer=Close\n");
    utiliser(section);
    Fenetre f;
    traduireFeuille(&f.fenetre, QStringLiteral("frmEssai"));
    EXPECT_EQ(f.cmdFermer->text(), QStringLiteral("Close"));
}

TEST(LireCleValeur, ParcoursDUnTexteDeSection)
{
    // The entries are separated by NUL and ended by one more NUL.
    const QChar nul(u'\0');
    const QString texte = QStringLiteral("lblA=North") + nul + QStringLiteral("lblB=a=b") + nul
                          + QStringLiteral("sansEgal") + nul + QStringLiteral("lblC=") + nul + nul;
    int position = 0;
    CleValeur e = lireCleValeur(position, texte);
    EXPECT_EQ(e.cle, QStringLiteral("lblA"));
    EXPECT_EQ(e.valeur, QStringLiteral("North"));
    // "lblA=North" has 10 characters and its NUL one more, so position 11 is the start of
    // "lblB=a=b".
    EXPECT_EQ(position, 11);
    e = lireCleValeur(position, texte);
    EXPECT_EQ(e.cle, QStringLiteral("lblB"));
    EXPECT_EQ(e.valeur, QStringLiteral("a=b"));
    // The entry without "=" is passed over.
    e = lireCleValeur(position, texte);
    // "sansEgal" is passed over within this same call.
    EXPECT_EQ(e.cle, QStringLiteral("lblC"));
    EXPECT_EQ(e.valeur, QString());
    const int fin = position;
    // Only the closing NUL is left, which reads as the end.
    e = lireCleValeur(position, texte);
    EXPECT_TRUE(e.cle.isEmpty());
    EXPECT_EQ(position, fin) << "the end leaves the position where it was";
}

TEST(LireCleValeur, TextesVidesOuCoupes)
{
    const QChar nul(u'\0');
    // A null text, a lone NUL, an entry with no "=" and no NUL, and one with no "=" before the
    // closing NULs: each must yield an empty key and leave the position within the text.
    const QString textes[] = {QString(), QString(nul), QStringLiteral("sansEgalNiNul"),
                              QStringLiteral("dernier") + nul + nul};
    for (const QString& texte : textes) {
        SCOPED_TRACE(texte.toStdString());
        int position = 0;
        EXPECT_TRUE(lireCleValeur(position, texte).cle.isEmpty());
        EXPECT_LE(position, texte.size());
    }
    // A value cut by the end of the text keeps what is there.
    int position = 0;
    const CleValeur e = lireCleValeur(position, QStringLiteral("lblA=Nor"));
    EXPECT_EQ(e.cle, QStringLiteral("lblA"));
    EXPECT_EQ(e.valeur, QStringLiteral("Nor"));
}

TEST(LireIni, UneValeurDUnFichierDeProfil)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("initialisation.ini"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // CRLF lines; the backslashes of the path are kept as written.
    f.write("[temps]\r\nfuseauN=-2\r\nsystemeLocale=-0.00347223\r\n[langue]\r\nlangue=C:\\x\\English.lng\r\n");
    f.close();
    EXPECT_EQ(lireIni(chemin, QStringLiteral("temps"), QStringLiteral("fuseauN")), QStringLiteral("-2"));
    EXPECT_EQ(lireIni(chemin, QStringLiteral("langue"), QStringLiteral("langue")),
              QStringLiteral("C:\\x\\English.lng"));
    // A missing key and a missing file both give an empty string.
    EXPECT_EQ(lireIni(chemin, QStringLiteral("temps"), QStringLiteral("absent")), QString());
    EXPECT_EQ(lireIni(dossier.filePath(QStringLiteral("absent.ini")), QStringLiteral("temps"),
                      QStringLiteral("fuseauN")),
              QString());
}

} // namespace

#include "controls/champs.h"
#include "platform/auteurs.h"
#include "platform/fenetres.h"
#include "platform/services.h"
#include "support/clavier.h"
#include "support/locale_guard.h"
#include "support/services_doubles.h"
#include "support/touches_bureau.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A key typed into the field, as the keyboard delivers it.
void taper(QLineEdit& champ, Qt::Key touche, const QString& texte)
{
    envoyerTouche(&champ, touche, Qt::NoModifier, texte);
}

void taper(QLineEdit& champ, const QString& texte)
{
    for (const QChar c : texte)
        taper(champ, Qt::Key(c.toUpper().unicode()), QString(c));
}

// A box under the filter alone, or under a window's key rules, and the
// messages it shows.
struct BoiteFiltree
{
    BoiteFiltree(bool parRegle, FiltreTouche filtre, int longueur)
    {
        if (parRegle)
            clavier.regle(champ, {filtre, 0, nullptr, nullptr, nullptr, false, longueur});
        else
            installerFiltre(champ, filtre, longueur);
    }

    MessagesScriptes messages;
    QWidget fenetre;
    ClavierChamps clavier{&fenetre};
    QLineEdit* champ = new QLineEdit(&fenetre);
};

// The box holding `avant`, with `selection` characters selected from `debut`,
// or (`selection` -1) the cursor alone at `debut`.
void placer(QLineEdit& champ, const char* avant, int debut, int selection)
{
    champ.setText(QString::fromUtf8(avant));
    if (selection > 0)
        champ.setSelection(debut, selection);
    else
        champ.setCursorPosition(debut);
}

// Only typed characters reach the filters; the desktop keys keep their meaning.
TEST(CaractereTape, SeulementLesCaracteresTapes)
{
    const struct
    {
        const char* nom;
        int cle;
        Qt::KeyboardModifiers modificateurs;
        QString texte;
        char16_t attendu;
    } cas[] = {
        {"chiffre", Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), u'5'},
        {"virgule", Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","), u','},
        {"lettre", Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), u'A'},
        {"retour arriere", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), 8},
        {"tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), 0},
        {"maj tab", Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t"), 0},
        {"suppr", Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)), 0},
        {"entree", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 0},
        {"echap", Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)), 0},
        {"fleche", Qt::Key_Left, Qt::NoModifier, QString(), 0},
        {"ctrl v", Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)), 0},
        {"alt 5", Qt::Key_5, Qt::AltModifier, QStringLiteral("5"), 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QKeyEvent evenement(QEvent::KeyPress, c.cle, c.modificateurs, c.texte);
        EXPECT_EQ(caractereTape(evenement), c.attendu);
    }
}

struct CasChamp
{
    const char* nom;
    FiltreTouche filtre;
    const char* saisi;
    const char* attendu;
};

// Typed through the filter alone or through a window's key rules: digits of
// any script are their digits 0-9, invisible marks are no characters.
TEST(InstallerFiltre, FrappeAuClavier)
{
    const CasChamp cas[] = {
        {"virguleDevientPoint", filtreDecimal, "12,5", "12.5"},
        {"chiffresSeuls", filtreChiffres, "4-5.a6", "456"},
        {"signesDeDate", filtreDateSigne, "-1/2x", "-1/2"},
        {"heure", filtreHeure, "12:3a4", "12:34"},
        {"chiffresPersans", filtreChiffres, "\u06F4\u06F7", "47"},
        {"decimalArabe", filtreDecimal, "\u0661\u0662,\u0665", "12.5"},
        {"dateAvecMarques", filtreDate, "16\u200F/12\u200F/2026", "16/12/2026"},
        {"dateLibreEnChiffresPersans", nullptr, "\u06F2\u06F0\u06F2\u06F6/\u06F1\u06F2/\u06F1\u06F6\u200E",
         "2026/12/16"},
    };
    for (const bool parRegle : {false, true}) {
        for (const CasChamp& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (parRegle ? " (regle)" : " (filtre)"));
            BoiteFiltree boite(parRegle, c.filtre, 10);
            QLineEdit* champ = boite.champ;
            taper(*champ, QString::fromUtf8(c.saisi));
            EXPECT_EQ(champ->text(), QString::fromLatin1(c.attendu));
            // Backspace still erases.
            taper(*champ, Qt::Key_Backspace, QStringLiteral("\b"));
            EXPECT_EQ(champ->text(), QString::fromLatin1(c.attendu).chopped(1));
        }
    }
}

// A paste goes in whole or not at all: a character that the filter drops, or
// a text past the length, refuses it with a message and the box keeps its
// text and selection. The filter's own turns stay; surrounding blanks and
// line ends are no part of a value.
TEST(InstallerFiltre, CollageEntierOuRien)
{
    const struct
    {
        const char* nom;
        FiltreTouche filtre;
        int longueur;
        const char* avant;
        int debut, selection;  // selection: -1 for the cursor alone at debut
        const char* colle;
        const char* apres;     // nullptr: refused, the box as before
        const char* raison;    // in the message of a refused paste
    } cas[] = {
        {"decimal dans un texte", filtreDecimal, 0, "30", 1, -1, "1,2", "31.20", nullptr},
        {"sur une selection", filtreDecimal, 0, "12345", 1, 2, "9", "1945", nullptr},
        {"blancs autour", filtreChiffres, 2, "", 0, -1, " 47\n", "47", nullptr},
        {"degres et minutes", filtreChiffres, 2, "", 0, -1, "47°30.5", nullptr, "que des chiffres"},
        {"blanc au milieu", filtreChiffres, 3, "", 0, -1, "4 7", nullptr, "que des chiffres"},
        {"exposant", filtreDecimal, 4, "", 0, -1, "1e1", nullptr, "que des chiffres et un point"},
        {"lettre sur une selection", filtreDecimal, 0, "12345", 1, 2, "a,b", nullptr, "que des chiffres"},
        {"trop long", filtreChiffres, 2, "1", 1, -1, "23", nullptr, "au plus 2 caractères"},
        {"trop long sans filtre", nullptr, 11, "14/12/2026", 10, -1, "14", nullptr, "au plus 11 caractères"},
        {"long sur la selection", filtreChiffres, 2, "19", 0, 2, "20", "20", nullptr},
        // "-005": a text the program wrote past the box's length.
        {"sur un chiffre du programme", filtreChiffres, 3, "-005", 3, 1, "7", "-007", nullptr},
        {"sur tout le texte du programme", filtreChiffres, 3, "-005", 0, 4, "1234", nullptr, "au plus 3 caractères"},
        {"allonge le texte du programme", filtreChiffres, 3, "-005", 2, 2, "123", nullptr, "au plus 3 caractères"},
        {"signe en tete", filtreChiffresSigne, 0, "", 0, -1, "-5", "-5", nullptr},
        {"signe apres", filtreChiffresSigne, 0, "", 0, -1, "5-", nullptr, "un « - » en tête"},
        {"second signe", filtreChiffresSigne, 0, "-1", 2, -1, "-5", nullptr, "un « - » en tête"},
        {"second point", filtreDecimal, 0, "1.5", 3, -1, ".5", nullptr, "que des chiffres et un point"},
        {"point sur le point", filtreDecimal, 0, "1.5", 1, 2, ".7", "1.7", nullptr},
        // As copied from a date or a number the desktop wrote.
        {"marques de sens", nullptr, 10, "", 0, -1, "16\u200F/12\u200F/2026", "16/12/2026", nullptr},
        {"chiffres persans", filtreDate, 10, "", 0, -1, "\u06F2\u06F0\u06F2\u06F6/\u06F1\u06F2/\u06F1\u06F6",
         "2026/12/16", nullptr},
        {"chiffres arabes et point", filtreDecimal, 5, "", 0, -1, "\u0663\u0660.\u0665", "30.5", nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        MessagesScriptes messages;
        QLineEdit champ;
        installerFiltre(&champ, c.filtre, c.longueur);
        placer(champ, c.avant, c.debut, c.selection);
        marquerAuteur(champ, Auteur::Programme);
        QApplication::clipboard()->setText(QString::fromUtf8(c.colle));
        envoyerTouche(&champ, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        if (c.apres) {
            EXPECT_EQ(champ.text(), QString::fromLatin1(c.apres));
            EXPECT_TRUE(messages.affiches.empty());
            EXPECT_EQ(auteurDe(champ), Auteur::Navigateur);
            continue;
        }
        EXPECT_EQ(champ.text(), QString::fromLatin1(c.avant));
        // Nothing pasted: the value is still the program's.
        EXPECT_EQ(auteurDe(champ), Auteur::Programme);
        EXPECT_EQ(champ.selectionStart(), c.selection > 0 ? c.debut : -1);
        ASSERT_EQ(messages.affiches.size(), 1u);
        EXPECT_TRUE(messages.affiches[0].texte.contains(QString::fromUtf8(c.raison)))
            << messages.affiches[0].texte.toStdString();
        EXPECT_TRUE(messages.affiches[0].texte.contains(QStringLiteral("rien n'a été collé")));
    }
}

// Every road of a paste is judged: the menu's and the program's paste, not
// only the keys. A control character is quoted by its code. A selection made
// leftwards is given back with its cursor at its start, where Shift and an
// arrow go on from.
TEST(InstallerFiltre, CollageParLeMenu)
{
    MessagesScriptes messages;
    QLineEdit champ;
    installerFiltre(&champ, filtreChiffres, 2);
    champ.setText(QStringLiteral("8"));
    QApplication::clipboard()->setText(QStringLiteral("4\t7"));
    champ.selectAll();
    champ.paste();
    EXPECT_EQ(champ.text(), QStringLiteral("8"));
    EXPECT_EQ(champ.selectedText(), QStringLiteral("8"));
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("« 4\\x097 » ne peut pas être collé dans cette case, qui "
                                                            "ne prend que des chiffres : rien n'a été collé.")});

    champ.setSelection(1, -1);
    champ.paste();
    EXPECT_EQ(champ.selectedText(), QStringLiteral("8"));
    EXPECT_EQ(champ.cursorPosition(), 0);
}

// A double-click selects the whole text, not the toolkit's word that stops
// at the decimal point: typing then replaces all of it.
TEST(InstallerFiltre, DoubleClicSelectionneTout)
{
    QLineEdit champ;
    installerFiltre(&champ, filtreDecimal, 5);
    champ.setText(QStringLiteral("39.56"));
    champ.show();
    QTest::mouseDClick(&champ, Qt::LeftButton, {}, QPoint(champ.width() - 4, champ.height() / 2));
    EXPECT_EQ(champ.selectedText(), QStringLiteral("39.56"));
    taper(champ, QStringLiteral("29.7"));
    EXPECT_EQ(champ.text(), QStringLiteral("29.7"));
}

// A minus typed before the digits of a signed box makes the number negative;
// typed anywhere else it is refused with a message, never dropped unsaid; so
// is a digit before the minus. The same in a signed box that also takes a
// "/" (the collimation, the leeway): "-13-" or "3-5" is no number either.
TEST(InstallerFiltre, SigneEnTete)
{
    const struct
    {
        const char* nom;
        const char* avant;
        int debut, selection;  // selection: -1 for the cursor alone at debut
        const char* tape;
        const char* apres;
        const char* raison;    // nullptr: no message
        const char* refuse = "-";
    } cas[] = {
        {"tape d'abord", "", 0, -1, "-5", "-5", nullptr},
        {"devant les chiffres", "13", 0, -1, "-", "-13", nullptr},
        {"sur tout le texte", "13", 0, 2, "-", "-", nullptr},
        {"sur le moins", "-13", 0, 1, "-", "-13", nullptr},
        {"entre les chiffres", "13", 1, -1, "-", "13", "qui ne prend le « - » que devant ses chiffres."},
        {"apres les chiffres", "13", 2, -1, "-", "13", "qui ne prend le « - » que devant ses chiffres."},
        {"second moins devant", "-13", 0, -1, "-", "-13", "qui a déjà son « - »."},
        {"second moins apres", "-5", 2, -1, "-0", "-50", "qui a déjà son « - »."},
        {"chiffre devant le moins", "-42", 0, -1, "5", "-42", "dont les chiffres vont après le « - ».", "5"},
    };
    for (const auto& [filtre, nomFiltre] : {std::pair<FiltreTouche, const char*>{filtreChiffresSigne, "chiffres signes"},
                                            std::pair<FiltreTouche, const char*>{filtreDateSigne, "chiffres, / et -"}}) {
        for (const bool parRegle : {false, true}) {
            for (const auto& c : cas) {
                SCOPED_TRACE(std::string(c.nom) + (parRegle ? " (regle, " : " (filtre, ") + nomFiltre + ")");
                BoiteFiltree boite(parRegle, filtre, 0);
                QLineEdit* champ = boite.champ;
                const MessagesScriptes& messages = boite.messages;
                placer(*champ, c.avant, c.debut, c.selection);
                taper(*champ, QString::fromLatin1(c.tape));
                EXPECT_EQ(champ->text(), QString::fromLatin1(c.apres));
                if (!c.raison) {
                    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
                    continue;
                }
                ASSERT_EQ(messages.affiches.size(), 1u);
                EXPECT_EQ(messages.affiches[0].texte, QStringLiteral("« ") + QString::fromLatin1(c.refuse)
                                                          + QStringLiteral(" » ne peut pas être tapé dans cette case, ")
                                                          + QString::fromUtf8(c.raison));
            }
        }
    }
}

TEST(InstallerFiltre, TexteDuProgrammeInchange)
{
    QLineEdit champ;
    installerFiltre(&champ, filtreDateSigne);
    champ.setText(QStringLiteral("14.12.2026"));
    EXPECT_EQ(champ.text(), QStringLiteral("14.12.2026"));
    // Typing later filters only what is typed.
    champ.end(false);
    taper(champ, QStringLiteral("x1"));
    EXPECT_EQ(champ.text(), QStringLiteral("14.12.20261"));
}

// A full box refuses a typed character with a message and keeps its text,
// wherever the cursor stands; typed over a selection, the character replaces
// it. The same through the key rules of a window as through the filter alone.
TEST(InstallerFiltre, UneBoitePleineRefuseLeCaractere)
{
    const struct
    {
        const char* nom;
        int longueur;
        const char* avant;
        int debut, selection;  // selection: -1 for the cursor alone at debut
        const char* tape;
        const char* apres;
    } cas[] = {
        {"en tete", 2, "12", 0, -1, "3", "12"},
        {"au milieu", 2, "12", 1, -1, "7", "12"},
        {"a la fin", 2, "12", 2, -1, "7", "12"},
        {"sur la selection", 2, "12", 1, 1, "7", "17"},
        {"texte du programme", 3, "-005", 4, -1, "7", "-005"},
        {"sur un chiffre du programme", 3, "-005", 3, 1, "7", "-007"},
    };
    const QString plein = QStringLiteral(" ne peut pas être tapé dans cette case, qui prend au plus %1 caractères.");
    for (const bool parRegle : {false, true}) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (parRegle ? " (regle)" : " (filtre)"));
            BoiteFiltree boite(parRegle, filtreChiffres, c.longueur);
            QLineEdit* champ = boite.champ;
            const MessagesScriptes& messages = boite.messages;
            placer(*champ, c.avant, c.debut, c.selection);
            taper(*champ, QString::fromLatin1(c.tape));
            EXPECT_EQ(champ->text(), QString::fromLatin1(c.apres));
            if (c.selection > 0) {
                EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
                continue;
            }
            EXPECT_EQ(champ->cursorPosition(), c.debut);
            EXPECT_EQ(messages.textes(),
                      QStringList{QStringLiteral("« ") + QString::fromLatin1(c.tape) + QStringLiteral(" »") + plein.arg(c.longueur)});
        }
    }
}

// A full box says so of a typed character: "  16/12/2026" cut at ten
// characters would be a date of 2020, "123456789012" another number. An
// invisible mark takes no place.
TEST(ClavierChamps, UneDatePleineNeSeCoupePasEnSilence)
{
    const struct
    {
        const char* nom;
        FiltreTouche filtre;
        const char* tape;
        const char* apres;
        bool message;
    } cas[] = {
        {"date libre", nullptr, "  16/12/2026", "  16/12/20", true},
        {"date filtree", filtreDate, "16/12/2026/", "16/12/2026", true},
        {"chiffres", filtreChiffres, "123456789012", "1234567890", true},
        {"marque", nullptr, "16/12/2026\u200F", "16/12/2026", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        BoiteFiltree boite(true, c.filtre, 10);
        QLineEdit* champ = boite.champ;
        const MessagesScriptes& messages = boite.messages;
        taper(*champ, QString::fromUtf8(c.tape));
        EXPECT_EQ(champ->text(), QString::fromLatin1(c.apres));
        if (c.message) {
            ASSERT_FALSE(messages.affiches.empty());
            EXPECT_TRUE(messages.affiches[0].texte.endsWith(QStringLiteral(
                " ne peut pas être tapé dans cette case, qui prend au plus 10 caractères.")))
                << messages.affiches[0].texte.toStdString();
        } else {
            EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        }
    }
}

// Undo and redo give back a text the box held, a deletion a shorter one:
// neither is a paste, not even past the box's length, by keys or by menu.
TEST(InstallerFiltre, AnnulerEtEffacerNeSontPasDesCollages)
{
    MessagesScriptes messages;
    QLineEdit champ;
    installerFiltre(&champ, filtreChiffres, 3);
    champ.setText(QStringLiteral("-005"));
    champ.selectAll();
    taper(champ, QStringLiteral("1"));
    ASSERT_EQ(champ.text(), QStringLiteral("1"));
    envoyerTouche(&champ, Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1A)));
    EXPECT_EQ(champ.text(), QStringLiteral("-005"));
    champ.redo();
    EXPECT_EQ(champ.text(), QStringLiteral("1"));
    champ.undo();
    EXPECT_EQ(champ.text(), QStringLiteral("-005"));

    champ.setCursorPosition(0);
    envoyerTouche(&champ, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
    EXPECT_EQ(champ.text(), QStringLiteral("005"));
    champ.setText(QStringLiteral("-0050"));
    champ.end(false);
    taper(champ, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(champ.text(), QStringLiteral("-005"));
    champ.setSelection(1, 1);
    champ.del();
    EXPECT_EQ(champ.text(), QStringLiteral("-05"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();

    // What the box held before the program wrote afresh is no undo.
    champ.setText(QStringLiteral("12"));
    champ.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("-0050"));
    champ.paste();
    EXPECT_EQ(champ.text(), QStringLiteral("12"));
    EXPECT_EQ(messages.affiches.size(), 1u);
}

// Typing a time straight through boxes that hold the last one: each box that
// a full one sends the focus to has its text selected, so the digits go on
// replacing it (nothing logged at the old 18:41:00). The arrows' moves too.
TEST(ClavierChamps, UnSautSelectionneLaBoiteSuivante)
{
    QWidget fenetre;
    auto* heures = new QLineEdit(QStringLiteral("18"), &fenetre);
    auto* minutes = new QLineEdit(QStringLiteral("41"), &fenetre);
    auto* secondes = new QLineEdit(QStringLiteral("00"), &fenetre);
    auto* fin = new QLineEdit(&fenetre);
    for (QLineEdit* champ : {heures, minutes, secondes})
        champ->setMaxLength(2);
    ClavierChamps clavier(&fenetre);
    clavier.regle(heures, {filtreChiffres, 1, minutes, nullptr, minutes});
    clavier.regle(minutes, {filtreChiffres, 1, secondes, heures, secondes});
    clavier.regle(secondes, {filtreChiffres, 1, fin, minutes, fin});
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    heures->setFocus();
    heures->selectAll();
    for (const QChar c : QStringLiteral("183015")) {
        QApplication::processEvents();
        envoyerTouche(QApplication::focusWidget(), c.unicode(), Qt::NoModifier, QString(c));
    }
    EXPECT_EQ(heures->text(), QStringLiteral("18"));
    EXPECT_EQ(minutes->text(), QStringLiteral("30"));
    EXPECT_EQ(secondes->text(), QStringLiteral("15"));
    EXPECT_EQ(QApplication::focusWidget(), fin);

    // Typing into empty boxes is as before.
    for (QLineEdit* champ : {heures, minutes, secondes})
        champ->clear();
    heures->setFocus();
    for (const QChar c : QStringLiteral("0905"))
        envoyerTouche(QApplication::focusWidget(), c.unicode(), Qt::NoModifier, QString(c));
    EXPECT_EQ(heures->text(), QStringLiteral("09"));
    EXPECT_EQ(minutes->text(), QStringLiteral("05"));
    EXPECT_EQ(QApplication::focusWidget(), secondes);

    // Up from the seconds lands in the minutes ready to be typed over.
    secondes->setFocus();
    envoyerTouche(secondes, Qt::Key_Up, Qt::NoModifier, QString());
    EXPECT_EQ(QApplication::focusWidget(), minutes);
    EXPECT_EQ(minutes->selectedText(), QStringLiteral("05"));
    // The box's own maximum length is the typing limit, and a paste past it
    // is refused rather than cut.
    MessagesScriptes messages;
    minutes->setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("3"));
    minutes->paste();
    EXPECT_EQ(minutes->text(), QStringLiteral("05"));
    EXPECT_EQ(messages.affiches.size(), 1u);
}

// The navigator's own Tab out of a box that has just moved on by itself is
// late by a moment, and skips nothing; a Tab typed later is meant for the box
// that took the focus, and moves on, every time.
TEST(ClavierChamps, SeulUnTabAussitotApresUnSautEstAvale)
{
    QWidget fenetre;
    auto* degres = new QLineEdit(&fenetre);
    auto* minutes = new QLineEdit(&fenetre);
    auto* suite = new QLineEdit(&fenetre);
    ClavierChamps clavier(&fenetre);
    clavier.regle(degres, {filtreChiffres, 1, minutes, nullptr, nullptr, false, 2});
    clavier.regle(minutes, {filtreChiffres, 0, nullptr, nullptr, nullptr, false, 5});
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    const auto tab = [] { envoyerTouche(QApplication::focusWidget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")); };
    const auto remplir = [&] {
        degres->clear();
        degres->setFocus();
        for (const QChar c : QStringLiteral("82"))
            envoyerTouche(QApplication::focusWidget(), c.unicode(), Qt::NoModifier, QString(c));
        ASSERT_EQ(QApplication::focusWidget(), minutes);
    };

    remplir();
    tab();
    EXPECT_EQ(QApplication::focusWidget(), minutes) << "the Tab right after the move";
    tab();
    EXPECT_EQ(QApplication::focusWidget(), suite);

    for (const int attente : {600, 1500}) {
        SCOPED_TRACE(attente);
        remplir();
        QTest::qWait(attente);
        tab();
        EXPECT_EQ(QApplication::focusWidget(), suite);
    }
}

// A key typed where it cannot go is said, never dropped while the digits
// after it make another number: a decimal sign in a box of whole numbers, a
// key past a full box, a minus after the digits. The keys typed on while the
// message is up reach no box. Only a whole part that the key sends on to its
// next part moves on, as before.
TEST(ClavierChamps, ToucheRefuseeSansSilence)
{
    QWidget fenetre;
    auto* metres = new QLineEdit(&fenetre);
    auto* bouton = new QPushButton(&fenetre);
    auto* degres = new QLineEdit(&fenetre);
    auto* minutes = new QLineEdit(&fenetre);
    auto* sansNom = new QLineEdit(&fenetre);
    auto* liste = new QComboBox(&fenetre);
    auto* excentricite = new QLineEdit(&fenetre);
    auto* collimation = new QLineEdit(&fenetre);
    ClavierChamps clavier(&fenetre);
    clavier.regle(metres, {filtreChiffres, 1, bouton});
    clavier.designer(metres, {QStringLiteral("hauteur de l'oeil"), QStringLiteral("mètres entiers")});
    clavier.regle(degres, {filtreChiffres, 2, minutes, nullptr, nullptr, false, 3});
    clavier.designer(degres, {QStringLiteral("degrés de la longitude"), QStringLiteral("degrés entiers")}, true);
    clavier.regle(minutes, {filtreDecimal, 4, liste, nullptr, nullptr, false, 5});
    clavier.designer(minutes, {QStringLiteral("minutes de la longitude"), {}});
    clavier.regle(sansNom, {filtreChiffresSigne});
    clavier.regle(excentricite, {filtreChiffresSigne, 3, collimation});
    clavier.designer(excentricite, {QStringLiteral("excentricité"), QStringLiteral("secondes d'arc entières")});
    clavier.regle(collimation, {filtreDateSigne, 3, metres, nullptr, nullptr, false, 4});
    clavier.designer(collimation, {QStringLiteral("collimation"), QStringLiteral("secondes d'arc entières")});
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);

    const struct
    {
        const char* nom;
        QLineEdit* champ;
        const char* avant;  // selected when the typing starts
        QString tape;       // "⇲": End
        const char* apres;
        QWidget* focusApres;
        const char* message;  // nullptr: none
    } cas[] = {
        {"metres, virgule", metres, "0", QStringLiteral("2,5"), "2", metres,
         "« , » ne peut pas être tapé dans la case « hauteur de l'oeil », qui prend des mètres entiers."},
        {"metres, point", metres, "", QStringLiteral("2.5"), "2", metres, "« . » ne peut"},
        {"degres entiers, sur les minutes", degres, "", QStringLiteral("47,5"), "47", minutes, nullptr},
        {"degres commences", degres, "", QStringLiteral("4,30"), "4", degres,
         "dans la case « degrés de la longitude », qui prend des degrés entiers."},
        {"case sans nom", sansNom, "", QStringLiteral("-1,5"), "-1", sansNom,
         "« , » ne peut pas être tapé dans cette case, qui prend des nombres entiers."},
        {"second point", minutes, "", QStringLiteral("1.5.5"), "1.5", minutes,
         "« . » ne peut pas être tapé dans la case « minutes de la longitude », qui a déjà son point décimal."},
        {"point sur la selection", minutes, "12.5", QStringLiteral("3,2"), "3.2", minutes, nullptr},
        {"degres pleins, sur les minutes", degres, "123", QStringLiteral("⇲4"), "123", minutes, nullptr},
        // Back into a full part by a click: not at its end, the key is said,
        // never dropped while the next part takes the keys after it.
        {"degres pleins, au debut", degres, "123", QStringLiteral("⇱4"), "123", degres,
         "« 4 » ne peut pas être tapé dans la case « degrés de la longitude », qui prend au plus 3 caractères."},
        {"minutes pleines", minutes, "30.25", QStringLiteral("⇲9"), "30.25", minutes,
         "« 9 » ne peut pas être tapé dans la case « minutes de la longitude », qui prend au plus 5 caractères."},
        // The sign takes no digit's place: a correction of either sign takes
        // four digits, and moves on with its fourth.
        {"collimation pleine", collimation, "-1234", QStringLiteral("⇲5"), "-1234", collimation,
         "« 5 » ne peut pas être tapé dans la case « collimation », qui prend au plus 4 chiffres ou « / », sans "
         "compter le « - »."},
        {"collimation remplie", collimation, "-12", QStringLiteral("⇲34"), "-1234", metres, nullptr},
        {"excentricite remplie", excentricite, "-1", QStringLiteral("⇲234"), "-1234", collimation, nullptr},
        {"signe devant des chiffres pleins", excentricite, "123", QStringLiteral("⇱-"), "-123", excentricite, nullptr},
        {"moins apres les chiffres", excentricite, "123", QStringLiteral("⇲-"), "123", excentricite,
         "« - » ne peut pas être tapé dans la case « excentricité », qui ne prend le « - » que devant ses chiffres."},
        {"chiffre devant le moins", excentricite, "-42", QStringLiteral("⇱5"), "-42", excentricite,
         "« 5 » ne peut pas être tapé dans la case « excentricité », dont les chiffres vont après le « - »."},
        // The collimation takes a "/" too, but a sign in front only, as any signed box.
        {"collimation, moins apres", collimation, "-13", QStringLiteral("⇲-"), "-13", collimation,
         "« - » ne peut pas être tapé dans la case « collimation », qui a déjà son « - »."},
        {"collimation, chiffre devant le moins", collimation, "-5", QStringLiteral("⇱3"), "-5", collimation,
         "« 3 » ne peut pas être tapé dans la case « collimation », dont les chiffres vont après le « - »."},
        {"collimation, barre devant le moins", collimation, "-5", QStringLiteral("⇱/"), "-5", collimation,
         "« / » ne peut pas être tapé dans la case « collimation », qui ne prend rien devant son « - »."},
        // Dropped, "-12" would be 12: a hemisphere or a positive number typed in silence.
        {"moins, degres sans signe", degres, "", QStringLiteral("-12"), "", degres,
         "« - » ne peut pas être tapé dans la case « degrés de la longitude », qui ne prend pas de signe."},
        {"moins, minutes sans signe", minutes, "", QStringLiteral("-5"), "", minutes,
         "« - » ne peut pas être tapé dans la case « minutes de la longitude », qui ne prend pas de signe."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        MessagesScriptes messages;
        for (QLineEdit* champ : {metres, degres, minutes, sansNom, excentricite, collimation})
            champ->clear();
        c.champ->setText(QString::fromUtf8(c.avant));
        c.champ->setFocus();
        c.champ->selectAll();
        taperSansAttendre(messages, c.tape);
        EXPECT_EQ(c.champ->text(), QString::fromUtf8(c.apres));
        EXPECT_EQ(QApplication::focusWidget(), c.focusApres);
        verifierMessageSeul(messages, c.message);
    }

    // Typed on at the end of a full part, the keys begin the next part:
    // none is lost on the way, so "45" is 45', not 5'.
    // In a window of the program, whose boxes select their text as the keyboard arrives, as in a bare one.
    for (const bool dansUneFenetre : {false, true}) {
        SCOPED_TRACE(dansUneFenetre);
        QWidget* parent = dansUneFenetre ? new Fenetre(&fenetre) : &fenetre;
        auto* heures = new QLineEdit(parent);
        auto* minutesHeure = new QLineEdit(parent);
        clavier.regle(heures, {filtreChiffres, 1, minutesHeure, nullptr, nullptr, false, 2});
        clavier.designer(heures, {QStringLiteral("heures"), QStringLiteral("heures entières")}, true);
        clavier.regle(minutesHeure, {filtreChiffres, 1, metres, nullptr, nullptr, false, 2});
        parent->show();
        heures->show();
        minutesHeure->show();
        MessagesScriptes messages;
        heures->setText(QStringLiteral("14"));
        minutesHeure->setText(QStringLiteral("10"));
        heures->setFocus();
        QApplication::processEvents();
        heures->end(false);  // a click after the end of the text
        taperSansAttendre(messages, QStringLiteral("45"));
        EXPECT_EQ(heures->text(), QStringLiteral("14"));
        EXPECT_EQ(minutesHeure->text(), QStringLiteral("45"));
        EXPECT_EQ(QApplication::focusWidget(), metres);
        EXPECT_TRUE(messages.affiches.empty());
    }

    // The desktop's own decimal sign is one too.
    LocaleGuard pachto(QLocale(QLocale::Pashto, QLocale::Afghanistan));
    MessagesScriptes messages;
    minutes->clear();
    minutes->setFocus();
    taperSansAttendre(messages, QStringLiteral("1\u066B5"));
    EXPECT_EQ(minutes->text(), QStringLiteral("1.5"));
    metres->clear();
    metres->setFocus();
    taperSansAttendre(messages, QStringLiteral("2\u066B5"));
    EXPECT_EQ(metres->text(), QStringLiteral("2"));
    EXPECT_EQ(messages.affiches.size(), 1u);
}

// Back from the message of a refused key or paste, the box is as it was
// before it, cursor and selection, so that the next key goes on typing; and so
// after any message shown while the box has the keyboard. Each message takes
// the keyboard as the desktop's own box does, and gives it back on closing.
TEST(ClavierChamps, LaFrappeReprendApresUnMessage)
{
    QWidget fenetre;
    auto* minutes = new QLineEdit(&fenetre);
    auto* correction = new QLineEdit(&fenetre);
    auto* metres = new QLineEdit(&fenetre);
    ClavierChamps clavier(&fenetre);
    clavier.regle(minutes, {filtreDecimal, 0, nullptr, nullptr, nullptr, true, 5});
    clavier.regle(correction, {filtreChiffresSigne, 0, nullptr, nullptr, nullptr, true});
    clavier.regle(metres, {filtreChiffres, 0, nullptr, nullptr, nullptr, true, 3});
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    MessagesScriptes messages;
    messages.prendLeClavier = true;

    const auto frappe = [](const char* t) { return std::function<void()>([t] { taper(QString::fromUtf8(t)); }); };
    const auto collage = [](const char* t) {
        return std::function<void()>([t] {
            QApplication::clipboard()->setText(QString::fromUtf8(t));
            envoyerTouche(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        });
    };
    const struct
    {
        const char* nom;
        QLineEdit* champ;
        const char* avant;
        int debut, selection;  // selection: -1 for the cursor alone at debut
        std::function<void()> message;
        const char* suite;  // "→": Right
        const char* apres;
    } cas[] = {
        {"second moins", correction, "-13", 3, -1, frappe("-"), "7", "-137"},
        {"second point", minutes, "12.5", 4, -1, frappe("."), "7", "12.57"},
        {"virgule sur une partie", metres, "123", 1, 1, frappe(","), "5", "153"},
        {"boite pleine", minutes, "30.25", 2, -1, frappe("9"), "\b", "3.25"},
        {"chiffre devant le moins", correction, "-42", 0, -1, frappe("5"), "→9", "-942"},
        {"collage refuse", metres, "12", 1, -1, collage("x"), "5", "152"},
        {"message d'une verification", minutes, "30.25", 5, -1,
         [] { messageProgramme(QStringLiteral("Vos coordonnées ne sont pas correctes")); }, "\b", "30.2"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        c.champ->setFocus();
        QApplication::processEvents();
        placer(*c.champ, c.avant, c.debut, c.selection);
        messages.affiches.clear();
        c.message();
        EXPECT_EQ(messages.affiches.size(), 1u);
        taper(QString::fromUtf8(c.suite));
        EXPECT_EQ(c.champ->text(), QString::fromUtf8(c.apres));
    }
}

// A list of letters that the typing reaches takes the letter of an entry, in
// either case, whatever was typed a moment before; any other typed character
// is said by the list's name, never dropped while the keys after it go
// nowhere: "180400" straight on to the zone, then "3119.4".
TEST(ClavierChamps, UneListeDitLaToucheQuElleNePrendPas)
{
    QWidget fenetre;
    auto* secondes = new QLineEdit(&fenetre);
    auto* fuseau = new QComboBox(&fenetre);
    remplirListeFuseaux(fuseau);
    auto* minutes = new QLineEdit(&fenetre);
    auto* hemisphere = new QComboBox(&fenetre);
    hemisphere->addItems({QStringLiteral("N"), QStringLiteral("S")});
    auto* tapee = new QComboBox(&fenetre);
    tapee->addItems({QStringLiteral("E"), QStringLiteral("W")});
    tapee->setEditable(true);
    auto* sansNom = new QComboBox(&fenetre);
    sansNom->addItems({QStringLiteral("N"), QStringLiteral("S")});
    auto* oeil = new QLineEdit(&fenetre);
    ClavierChamps clavier(&fenetre);
    clavier.regle(secondes, {filtreChiffres, 1, fuseau, nullptr, nullptr, false, 2});
    clavier.regle(minutes, {filtreDecimal, 4, hemisphere, nullptr, nullptr, false, 5});
    // A box named in its rule names no list it moves on to.
    RegleChamp metres{filtreChiffres, 1, sansNom, nullptr, nullptr, false, 2};
    metres.designation = {QStringLiteral("hauteur de l'oeil"), QStringLiteral("mètres entiers")};
    clavier.regle(oeil, metres);
    clavier.regle(tapee, {});
    clavier.regle(sansNom, {});
    clavier.designer(fuseau, {QStringLiteral("fuseau"), {}});
    clavier.designer(hemisphere, {QStringLiteral("hémisphère de la latitude"), {}});
    clavier.designer(tapee, {QStringLiteral("hémisphère de la longitude"), {}});
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);

    const struct
    {
        const char* nom;
        QWidget* depart;
        QString tape;
        QComboBox* liste;
        const char* choisie;
        const char* message;  // nullptr: none
    } cas[] = {
        {"lettre d'une entree", hemisphere, QStringLiteral("s"), hemisphere, "S", nullptr},
        {"deux lettres d'affilee", hemisphere, QStringLiteral("NS"), hemisphere, "S", nullptr},
        {"chiffre apres le saut des secondes", secondes, QStringLiteral("043119.4"), fuseau, "Z",
         "« 3 » ne peut pas être tapé dans la liste « fuseau », qui ne prend que les lettres « A » à « I » et « K » à "
         "« Z »."},
        {"lettre sans fuseau", fuseau, QStringLiteral("J"), fuseau, "Z", "« J »"},
        // The Turkish keyboard's I, small and capital, is the zone I.
        {"i sans point", fuseau, QStringLiteral("ı"), fuseau, "I", nullptr},
        {"I pointe", fuseau, QStringLiteral("İ"), fuseau, "I", nullptr},
        // No accent dropped, no look-alike of another script: the 2 of a
        // French keyboard is no E, a Cyrillic A or Greek I no zone.
        {"e accentue", fuseau, QStringLiteral("é"), fuseau, "Z", "« é »"},
        {"A cyrillique", fuseau, QStringLiteral("\u0410"), fuseau, "Z", "« \u0410 »"},
        {"iota grec", fuseau, QStringLiteral("\u0399"), fuseau, "Z", "« \u0399 »"},
        {"chiffre apres le saut des minutes", minutes, QStringLiteral("30.2504"), hemisphere, "N",
         "« 0 » ne peut pas être tapé dans la liste « hémisphère de la latitude », qui ne prend que « N » ou « S »."},
        {"liste tapee, lettre", tapee, QStringLiteral("w"), tapee, "w", nullptr},
        {"liste tapee, chiffre", tapee, QStringLiteral("5"), tapee, "E",
         "« 5 » ne peut pas être tapé dans la liste « hémisphère de la longitude », qui ne prend que « E » ou « W »."},
        {"liste sans nom", sansNom, QStringLiteral("x"), sansNom, "N",
         "« x » ne peut pas être tapé dans cette liste, qui ne prend que « N » ou « S »."},
        {"liste sans nom, apres une case nommee", oeil, QStringLiteral("123"), sansNom, "N",
         "« 3 » ne peut pas être tapé dans cette liste, qui ne prend que « N » ou « S »."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        MessagesScriptes messages;
        for (QComboBox* liste : {fuseau, hemisphere, tapee, sansNom})
            liste->setCurrentIndex(0);
        for (QLineEdit* boite : {secondes, minutes, oeil})
            boite->clear();
        c.depart->setFocus();
        taperSansAttendre(messages, c.tape);
        EXPECT_EQ(c.liste->currentText(), QString::fromUtf8(c.choisie));
        EXPECT_EQ(QApplication::focusWidget(), c.liste);
        verifierMessageSeul(messages, c.message);
    }

    // Tab keeps its meaning.
    MessagesScriptes messages;
    hemisphere->setFocus();
    appuyer(hemisphere, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_NE(QApplication::focusWidget(), hemisphere);
    EXPECT_TRUE(messages.affiches.empty());
}

// A key the box refuses leaves its value to whoever gave it; a key it takes,
// or turns, and a letter choosing a list's entry, make it the navigator's.
TEST(ClavierChamps, UneToucheRefuseeLaisseLaValeurAQuiLaDonnee)
{
    for (const bool parRegle : {false, true}) {
        SCOPED_TRACE(parRegle ? "regle" : "filtre");
        BoiteFiltree boite(parRegle, filtreChiffres, 3);
        QLineEdit* champ = boite.champ;
        boite.fenetre.show();
        champ->setFocus();
        ecrireBoite(*champ, QStringLiteral("45"));
        champ->setCursorPosition(2);
        taper(*champ, QStringLiteral("x"));
        EXPECT_EQ(champ->text(), QStringLiteral("45"));
        EXPECT_EQ(auteurDe(*champ), Auteur::Programme);
        ecrireBoite(*champ, QStringLiteral("456"));
        champ->setCursorPosition(3);
        taper(*champ, QStringLiteral("7"));
        EXPECT_EQ(champ->text(), QStringLiteral("456"));
        EXPECT_EQ(auteurDe(*champ), Auteur::Programme);
        ASSERT_EQ(boite.messages.affiches.size(), 1u);
        champ->setCursorPosition(1);
        taper(*champ, Qt::Key_Backspace, QStringLiteral("\b"));
        taper(*champ, QStringLiteral("9"));
        EXPECT_EQ(champ->text(), QStringLiteral("956"));
        EXPECT_EQ(auteurDe(*champ), Auteur::Navigateur);
    }
    QWidget fenetre;
    auto* hemisphere = new QComboBox(&fenetre);
    hemisphere->addItems({QStringLiteral("N"), QStringLiteral("S")});
    ClavierChamps clavier(&fenetre);
    clavier.regle(hemisphere, {});
    fenetre.show();
    hemisphere->setFocus();
    ouvrirBoites(fenetre);
    MessagesScriptes messages;
    appuyer(hemisphere, Qt::Key_S, QStringLiteral("s"));
    EXPECT_EQ(hemisphere->currentText(), QStringLiteral("S"));
    EXPECT_EQ(auteurDe(*hemisphere), Auteur::Navigateur);
}

// A key or a paste that the box refuses on a value the navigator typed leaves
// it his, and his typing where it stood: the box put back as it was is no
// write of the program's, which a position would take for one to replace.
TEST(ClavierChamps, UnRefusSurLaValeurDuNavigateurLaLaisseSienne)
{
    const struct
    {
        const char* nom;
        FiltreTouche filtre;
        int longueur;
        const char* tape;
        std::function<void(QLineEdit&)> refuse;
    } cas[] = {
        {"a key too many", filtreChiffres, 3, "456", [](QLineEdit& c) { taper(c, QStringLiteral("7")); }},
        {"a minus after the digits", filtreChiffresSigne, 0, "45",
         [](QLineEdit& c) { taper(c, Qt::Key_Minus, QStringLiteral("-")); }},
        {"a paste of no number", filtreChiffres, 3, "45",
         [](QLineEdit& c) {
             QApplication::clipboard()->setText(QStringLiteral("x"));
             envoyerTouche(&c, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        BoiteFiltree boite(false, c.filtre, c.longueur);
        QLineEdit* champ = boite.champ;
        boite.fenetre.show();
        ouvrirBoites(boite.fenetre);
        champ->setFocus();
        taper(*champ, QString::fromLatin1(c.tape));
        ASSERT_EQ(auteurDe(*champ), Auteur::Navigateur);
        const ChangementsBoite avant = changementsDe(*champ);
        c.refuse(*champ);
        EXPECT_EQ(champ->text(), QString::fromLatin1(c.tape));
        EXPECT_EQ(auteurDe(*champ), Auteur::Navigateur);
        EXPECT_EQ(changementsDe(*champ), avant);
        EXPECT_EQ(boite.messages.affiches.size(), 1u);
    }
}

// ",5" pasted from the box's own menu into the minutes "30" the navigator
// typed is his "30.5", his own edit: the keyboard comes back to the box as
// he left it, and "7" typed next goes on after it.
TEST(ClavierChamps, UnCollageQueLaCaseTourneResteLeSien)
{
    MessagesScriptes messages;
    Fenetre fenetre;
    auto* minutes = new QLineEdit(&fenetre);
    installerFiltre(minutes, filtreDecimal, 5);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    if (!QTest::qWaitForWindowActive(&fenetre))
        GTEST_SKIP() << "no keyboard focus on this platform";
    minutes->setFocus();
    QApplication::processEvents();
    taper(*minutes, QStringLiteral("30"));
    ASSERT_EQ(minutes->text(), QStringLiteral("30"));
    QApplication::clipboard()->setText(QStringLiteral(",5"));
    const std::unique_ptr<QMenu> menu(minutes->createStandardContextMenu());
    menu->popup(minutes->mapToGlobal(QPoint(2, 2)));
    QApplication::processEvents();
    QAction* coller = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().remove(u'&').startsWith(QStringLiteral("Paste")))
            coller = action;
    ASSERT_NE(coller, nullptr);
    coller->trigger();
    menu->close();
    QApplication::processEvents();
    EXPECT_EQ(minutes->text(), QStringLiteral("30.5"));
    EXPECT_EQ(auteurDe(*minutes), Auteur::Navigateur);
    ASSERT_EQ(QApplication::focusWidget(), minutes);
    taper(*minutes, QStringLiteral("7"));
    EXPECT_EQ(minutes->text(), QStringLiteral("30.57"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

TEST(RemplirListeFuseaux, LettresEtNumeros)
{
    QComboBox liste;
    liste.addItem(QStringLiteral("ancien"));
    remplirListeFuseaux(&liste);
    ASSERT_EQ(liste.count(), 25);
    EXPECT_EQ(liste.itemText(0), QStringLiteral("Z"));
    EXPECT_EQ(liste.itemText(10), QStringLiteral("K"));
    EXPECT_EQ(liste.itemData(10).toInt(), -10);
    EXPECT_EQ(liste.itemText(24), QStringLiteral("Y"));
    EXPECT_EQ(liste.itemData(24).toInt(), 12);
}

} // namespace

/*
 * Checks the input helpers of the ephemeris dialogs. Each key filter maps one character to itself
 * or to 0. `caractereTape` decides which key events carry a typed character, and `installerFiltre`
 * applies a filter to what the user types or pastes into a QLineEdit but not to text the program
 * sets. The validators (`heureCorrecte`, `heureTexteCorrecte`, `coordonneesCorrectes`,
 * `dateCorrecte`) return a verdict, and each rejection shows exactly one message, recorded by a
 * `MessagesScriptes` object that lives for the case. `remplirListeFuseaux` replaces a combo box's
 * items with the 25 zone letters and their numbers.
 */
#include "ephemeris/saisie.h"
#include "support/locale_guard.h"
#include "support/services_doubles.h"
#include "support/touches_bureau.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// A key typed into the field, as the keyboard delivers it.
void taper(QLineEdit& champ, Qt::Key touche, const QString& texte)
{
    // The key is sent with no modifier, so the field treats it as a plain keystroke whose text is
    // `texte`.
    envoyerTouche(&champ, touche, Qt::NoModifier, texte);
}

void taper(QLineEdit& champ, const QString& texte)
{
    // Each character is sent as the key of its upper-case code: 'a' goes as Qt::Key_A (0x41) with
    // text "a". This works because Qt's key codes for Latin letters, digits and punctuation such
    // as ',' equal their upper-case Unicode values.
    for (const QChar c : texte)
        taper(champ, Qt::Key(c.toUpper().unicode()), QString(c));
}

// Characters each filter keeps: the rest of 0..255 must give 0.
struct CasFiltre
{
    const char* nom;
    FiltreTouche filtre;
    QString gardes;
};

// Every filter is run over the whole Latin-1 range, so a character it keeps by mistake is caught
// as well as one it drops.
TEST(FiltresTouches, GardentSeulementLeursCaracteres)
{
    const QString chiffres = QStringLiteral("0123456789");
    const CasFiltre cas[] = {
        {"chiffres", filtreChiffres, chiffres},
        {"heure", filtreHeure, chiffres + u':'},
        {"decimal", filtreDecimal, chiffres + u'.'},
        {"dateSigne", filtreDateSigne, chiffres + QStringLiteral("/-")},
    };
    for (const CasFiltre& c : cas) {
        SCOPED_TRACE(c.nom);
        // Backspace (code 8) must pass every filter unchanged, or the field could not erase. It is
        // checked here and skipped in the loop.
        EXPECT_EQ(c.filtre(8), 8) << "Backspace passes";
        for (char16_t code = 0; code < 256; ++code) {
            // The comma is skipped for `filtreDecimal` because that filter turns it into a point,
            // which is checked at the end of the test.
            if (code == 8 || (c.filtre == filtreDecimal && code == u','))
                continue;
            // The expected value is the code itself when the case lists it and 0 otherwise. For
            // example, ':' gives ':' for `filtreHeure` but 0 for `filtreChiffres`.
            const char16_t attendu = c.gardes.contains(QChar(code)) ? code : 0;
            EXPECT_EQ(c.filtre(code), attendu) << "code " << int(code);
        }
        EXPECT_EQ(c.filtre(u'\u0663'), 0) << "a digit of another script";
        EXPECT_EQ(c.filtre(u'\u2212'), 0) << "the typographic minus";
    }
    EXPECT_EQ(filtreDecimal(u','), u'.');
}

// Only typed characters reach the filters; the desktop keys keep their meaning.
TEST(CaractereTape, SeulementLesCaracteresTapes)
{
    // Only characters that are really typed must come back. Tab, Delete, Return, Escape, arrows
    // and Ctrl or Alt combinations give 0 even when the event carries text. Shift does not block a
    // letter, and Backspace comes back as 8 so filters can let it through.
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
        // The event is built directly and never sent, so the result depends only on its key,
        // modifiers and text.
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

TEST(InstallerFiltre, FrappeAuClavier)
{
    // Each case types the whole string through the filter. For example, "4-5.a6" with
    // `filtreChiffres` leaves "456", and "12,5" with `filtreDecimal` leaves "12.5".
    const CasChamp cas[] = {
        {"virguleDevientPoint", filtreDecimal, "12,5", "12.5"},
        {"chiffresSeuls", filtreChiffres, "4-5.a6", "456"},
        {"signesDeDate", filtreDateSigne, "-1/2-x", "-1/2-"},
        {"heure", filtreHeure, "12:3a4", "12:34"},
    };
    for (const CasChamp& c : cas) {
        SCOPED_TRACE(c.nom);
        QLineEdit champ;
        installerFiltre(&champ, c.filtre);
        taper(champ, QString::fromLatin1(c.saisi));
        EXPECT_EQ(champ.text(), QString::fromLatin1(c.attendu));
        // Backspace still erases.
        taper(champ, Qt::Key_Backspace, QStringLiteral("\b"));
        // After typing, the cursor is at the end, so Backspace removes the last kept character.
        EXPECT_EQ(champ.text(), QString::fromLatin1(c.attendu).chopped(1));
    }
}

TEST(InstallerFiltre, TexteCollePasseAussiParLeFiltre)
{
    QLineEdit champ;
    installerFiltre(&champ, filtreDecimal);
    champ.setText(QStringLiteral("30"));
    champ.setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral(" 1,2x"));
    champ.paste();
    // The clipboard text " 1,2x" is filtered to "1.2": the blank and the 'x' are dropped and the
    // comma becomes a point. Inserted after the "3" of "30", it gives "31.20".
    EXPECT_EQ(champ.text(), QStringLiteral("31.20"));
    // The cursor ends just after the inserted text: position 1 plus 3 filtered characters gives 4.
    EXPECT_EQ(champ.cursorPosition(), 4);

    // A paste over a selection replaces it with the filtered text.
    champ.setText(QStringLiteral("12345"));
    // This selects "23". The paste "a,b" filters down to ".", so "12345" becomes "1.45".
    champ.setSelection(1, 2);
    QApplication::clipboard()->setText(QStringLiteral("a,b"));
    champ.paste();
    EXPECT_EQ(champ.text(), QStringLiteral("1.45"));
}

TEST(InstallerFiltre, TexteDuProgrammeInchange)
{
    QLineEdit champ;
    installerFiltre(&champ, filtreDateSigne);
    // `setText` bypasses the filter, so the dots stay even though `filtreDateSigne` drops '.'.
    champ.setText(QStringLiteral("14.12.2026"));
    EXPECT_EQ(champ.text(), QStringLiteral("14.12.2026"));
    // Typing later filters only what is typed.
    champ.end(false);
    // When typed, 'x' is dropped and '1' is appended after the program's text.
    taper(champ, QStringLiteral("x1"));
    EXPECT_EQ(champ.text(), QStringLiteral("14.12.20261"));
}

TEST(SelectionnerAuFocus, ToutLeTexteEstSelectionne)
{
    QLineEdit champ(QStringLiteral("00.00"));
    selectionnerAuFocus(&champ);
    // The cursor is moved first, so a full selection afterwards can only come from the focus
    // handling.
    champ.setCursorPosition(2);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&champ, &focus);
    // This runs events posted while the focus event was handled, so a selection made later in the
    // event loop is also counted.
    QApplication::processEvents();
    EXPECT_EQ(champ.selectedText(), QStringLiteral("00.00"));
}

struct CasControle
{
    const char* nom;
    QStringList textes;
    // A null message means the texts are accepted and nothing must be shown.
    const char* message;  // nullptr: accepted
};

const char* const HEURE_FAUSSE = "L'heure n'est pas correcte";

// Blanks around a number, a decimal hour, or a value outside 0..23 or 0..59 all give the same
// message. An empty hour gets its own message, which takes precedence even when both fields are
// empty, and a blank minute field gets another.
TEST(HeureCorrecte, BornesEtMessage)
{
    const CasControle cas[] = {
        {"dernierInstant", {"23", "59"}, nullptr},
        {"minuit", {"0", "0"}, nullptr},
        {"zeros", {"07", "05"}, nullptr},
        {"heure24", {"24", "0"}, HEURE_FAUSSE},
        {"heureDecimale", {"23.5", "0"}, HEURE_FAUSSE},
        {"minute60", {"12", "60"}, HEURE_FAUSSE},
        {"heureNegative", {"-3", "0"}, HEURE_FAUSSE},
        {"minuteNegative", {"3", "-1"}, HEURE_FAUSSE},
        {"neufEtUnBlanc", {"9 ", "30"}, HEURE_FAUSSE},
        {"blancEtNeuf", {" 9", "30"}, HEURE_FAUSSE},
        {"neufH", {"9h", "30"}, HEURE_FAUSSE},
        {"minuteCinqEtUnBlanc", {"9", "5 "}, HEURE_FAUSSE},
        {"deuxVides", {"", ""}, "Entrez l'heure."},
        {"heureVide", {"", "30"}, "Entrez l'heure."},
        {"minuteBlanche", {"12", "  "}, "Entrez les minutes de l'heure."},
    };
    for (const CasControle& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh recorder for each case, so `affiches` holds only what this case shows.
        MessagesScriptes messages;
        EXPECT_EQ(heureCorrecte(c.textes[0], c.textes[1]), c.message == nullptr);
        if (!c.message) {
            EXPECT_TRUE(messages.affiches.empty());
        } else {
            // A rejection must show exactly one message, not one per faulty field.
            ASSERT_EQ(messages.affiches.size(), 1u);
            EXPECT_EQ(messages.affiches[0].texte, QString::fromUtf8(c.message));
            EXPECT_EQ(messages.affiches[0].titre, nomProgramme());
            EXPECT_EQ(messages.affiches[0].boutons, BoutonsMessage::Ok);
            EXPECT_EQ(messages.affiches[0].icone, IconeMessage::Aucune);
        }
    }
}

// A time of day typed whole, as the ephemerides take it.
TEST(HeureTexteCorrecte, FormeEtBornes)
{
    // Unlike `heureCorrecte`, the whole-text form accepts blanks around its fields (" 9: 5: 7")
    // and an optional seconds field. It refuses a missing colon, a fourth field, a sign or any
    // value out of range.
    const struct
    {
        const char* texte;
        bool accepte;
    } cas[] = {
        {"14:00:00", true}, {"0:0", true},       {" 9: 5: 7", true},  {"23:59:59", true}, {"24:00:00", false},
        {"12:60", false},   {"12:30:60", false}, {"14h00", false},    {"", false},        {"14", false},
        {"1:2:3:4", false}, {"-1:00", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        MessagesScriptes messages;
        EXPECT_EQ(heureTexteCorrecte(QString::fromLatin1(c.texte)), c.accepte);
        EXPECT_EQ(messages.textes(),
                  c.accepte ? QStringList() : QStringList{QStringLiteral("L'heure n'est pas correcte")});
    }
}

TEST(CoordonneesCorrectes, BornesEtMessage)
{
    // Degrees are required, while blank minutes are read as zero. 90° of latitude and 180° of
    // longitude are accepted only with zero minutes, and minutes must stay below 60.
    const char* const fausses = "Vos coordonnées ne sont pas correctes";
    const CasControle cas[] = {
        {"poleEtAntimeridien", {"90", "0", "180", "0"}, nullptr},
        {"minutesPresqueSoixante", {"48", "59.99", "4", "59.99"}, nullptr},
        {"ordinaire", {"48", "30.5", "004", "12"}, nullptr},
        {"minutesVidesLisentZero", {"48", "", "4", " "}, nullptr},
        {"toutVide", {"", "", "", ""}, "Entrez les degrés de la latitude."},
        {"latitudeVide", {" ", "30", "4", "0"}, "Entrez les degrés de la latitude."},
        {"longitudeVide", {"48", "30", "", "12"}, "Entrez les degrés de la longitude."},
        {"latitudeAuDelaDe90", {"90.01", "0", "0", "0"}, fausses},
        {"latitudeDegres91", {"91", "0", "0", "0"}, fausses},
        {"longitudeDegres181", {"0", "0", "181", "0"}, fausses},
        {"minutesLatitude60", {"10", "60", "0", "0"}, fausses},
        {"minutesLongitude60", {"10", "0", "0", "60"}, fausses},
        {"minutesLatitude60etDemi", {"10", "60.5", "0", "0"}, fausses},
        {"nonanteEtTrenteMinutes", {"90", "30", "0", "0"}, fausses},
        {"centQuatreVingtEtUneMinute", {"0", "0", "180", "1"}, fausses},
    };
    for (const CasControle& c : cas) {
        SCOPED_TRACE(c.nom);
        MessagesScriptes messages;
        EXPECT_EQ(coordonneesCorrectes(c.textes[0], c.textes[1], c.textes[2], c.textes[3]), c.message == nullptr);
        EXPECT_EQ(messages.textes(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    }
}

TEST(DateCorrecte, FormeCourteDeLUtilisateur)
{
    // The French locale makes the user's short date form dd/MM/yyyy, so "14/12/2026" parses and an
    // impossible day like 31/02 fails.
    LocaleGuard francais(QLocale(QLocale::French, QLocale::France));
    MessagesScriptes messages;
    EXPECT_TRUE(dateCorrecte(QStringLiteral("14/12/2026")));
    EXPECT_TRUE(messages.affiches.empty());

    EXPECT_FALSE(dateCorrecte(QStringLiteral("31/02/2026")));
    EXPECT_FALSE(dateCorrecte(QStringLiteral("abc")));
    EXPECT_FALSE(dateCorrecte(QString()));
    const QString suite = QStringLiteral(" n'est pas une date.\rUne date est de format jj/mm/aaaa");
    // The message puts two spaces before the refused text and uses "\r" as its line break. An
    // empty text leaves just the two spaces.
    EXPECT_EQ(messages.textes(),
              (QStringList{QStringLiteral("  31/02/2026") + suite, QStringLiteral("  abc") + suite,
                           QStringLiteral("  ") + suite}));
    EXPECT_EQ(messages.affiches.back().titre, nomProgramme());
}

TEST(RemplirListeFuseaux, LettresEtNumeros)
{
    QComboBox liste;
    liste.addItem(QStringLiteral("ancien"));
    remplirListeFuseaux(&liste);
    // The earlier "ancien" item is gone: the list holds only the 25 zones.
    ASSERT_EQ(liste.count(), 25);
    EXPECT_EQ(liste.itemText(0), QStringLiteral("Z"));
    EXPECT_EQ(liste.itemText(10), QStringLiteral("K"));
    EXPECT_EQ(liste.itemData(10).toInt(), -10);
    EXPECT_EQ(liste.itemText(24), QStringLiteral("Y"));
    EXPECT_EQ(liste.itemData(24).toInt(), 12);
}

} // namespace

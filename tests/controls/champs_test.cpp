#include "controls/champs.h"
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
    envoyerTouche(&champ, touche, Qt::NoModifier, texte);
}

void taper(QLineEdit& champ, const QString& texte)
{
    for (const QChar c : texte)
        taper(champ, Qt::Key(c.toUpper().unicode()), QString(c));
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

TEST(InstallerFiltre, FrappeAuClavier)
{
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
    EXPECT_EQ(champ.text(), QStringLiteral("31.20"));
    EXPECT_EQ(champ.cursorPosition(), 4);

    // A paste over a selection replaces it with the filtered text.
    champ.setText(QStringLiteral("12345"));
    champ.setSelection(1, 2);
    QApplication::clipboard()->setText(QStringLiteral("a,b"));
    champ.paste();
    EXPECT_EQ(champ.text(), QStringLiteral("1.45"));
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

TEST(SelectionnerAuFocus, ToutLeTexteEstSelectionne)
{
    QLineEdit champ(QStringLiteral("00.00"));
    selectionnerAuFocus(&champ);
    champ.setCursorPosition(2);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&champ, &focus);
    QApplication::processEvents();
    EXPECT_EQ(champ.selectedText(), QStringLiteral("00.00"));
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

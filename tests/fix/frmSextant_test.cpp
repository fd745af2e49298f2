/*
 * Drives the sextant corrections window through the window registry and checks what it loads from
 * correct.cor in the data folder, what it writes back and which messages it raises. SetUp points
 * the program at a fresh temporary folder, so every test starts without a corrections file unless
 * it writes one. The fixture's MessagesScriptes records each message shown and hands back the
 * answers a test puts in messages.reponses beforehand. Tests write the file first and then reach
 * the window through fenetre(), which loads it; TearDown unloads every window and flushes deferred
 * deletes so the next test builds a new one.
 */
#include "fix/frmSextant.h"

#include "texts/langue.h"
#include "navigation/fichiercorrections.h"
#include "platform/dossierdata.h"
#include "platform/nombres.h"
#include "platform/programme.h"
#include "support/clavier.h"
#include "support/services_doubles.h"
#include "support/enfant_borne.h"
#include "support/fichiers.h"
#include "support/touches_bureau.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class FenetreSextant : public ::testing::Test
{
protected:
    // The previous program folder is kept for TearDown; an ASSERT failing here stops the test
    // before any window is touched.
    void SetUp() override
    {
        precedent_ = dossierProgramme();
        definirDossierProgramme(programme_.path());
        ASSERT_TRUE(creerDossierData());
    }
    void TearDown() override
    {
        // Windows are unloaded while the temporary folder is still the program folder, and only
        // then is the previous folder restored.
        registre().dechargerTout();
        // Objects released with deleteLater are destroyed only when their DeferredDelete events
        // run, so this flush removes the unloaded windows before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        definirDossierProgramme(precedent_);
    }

    QString chemin() const { return QDir(dossierData()).filePath(QStringLiteral("correct.cor")); }
    // Tests compare these bytes before and after a refused save to show that nothing was written.
    QByteArray fichier() const { return contenuFichier(chemin()); }
    // A failed ASSERT here returns only from this helper, so the calling test goes on and is
    // reported as failed.
    void ecrireFichier(const FichierCorrections& c) { ASSERT_TRUE(enregistrerCorrections(chemin(), c)); }

    frmSextant& fenetre() { return registre().fenetre<frmSextant>(); }
    template <class T>
    T* controle(const QString& nom)
    {
        // The child lookup is by object name, so a renamed control shows up as a failure that
        // prints the missing name.
        T* c = fenetre().findChild<T*>(nom);
        EXPECT_NE(c, nullptr) << nom.toStdString();
        return c;
    }
    // Indexes 0 to 9 are read as Sextant 1 and 10 to 19 as Sextant 2, in 15° steps, going by the
    // messages below: index 7 is Sextant 1 at 105° (7 × 15), and index 16 is Sextant 2 at 90° ((16
    // − 10) × 15).
    QLineEdit* correction(int i) { return controle<QLineEdit>(QStringLiteral("TxtExcentricite(%1)").arg(i)); }
    void cliquer(const char* nom) { controle<QPushButton>(QString::fromLatin1(nom))->click(); }

    // Public so tests can clear the shown messages and script the answers to the next questions.
    MessagesScriptes messages;

private:
    // Serves as the program folder for one test and is deleted along with the fixture.
    QTemporaryDir programme_;
    QString precedent_;
};

// Values of both signs in both tables, with 9999 and -999 as the widest ones; a sextant of 1
// selects the second radio button, so sextant1() reads false.
FichierCorrections stockees()
{
    FichierCorrections c;
    c.excentricites[0] = 12;
    c.excentricites[1] = -5;
    c.excentricites[10] = 9999;
    c.excentricites[19] = -999;
    c.elevation = 5;
    c.sextant = 1;
    return c;
}

} // namespace

TEST_F(FenetreSextant, LoadShowsTheStoredCorrections)
{
    ecrireFichier(stockees());
    EXPECT_EQ(correction(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(correction(1)->text(), QStringLiteral("-5"));
    EXPECT_EQ(correction(10)->text(), QStringLiteral("9999"));
    EXPECT_EQ(correction(19)->text(), QStringLiteral("-999"));
    // A table entry the file holds as 0 is shown as "0", whereas with no file the boxes stay
    // empty.
    EXPECT_EQ(correction(2)->text(), QStringLiteral("0"));
    EXPECT_EQ(fenetre().elevation(), QStringLiteral("5"));
    // The scroll bar follows the height of eye read from the file.
    EXPECT_EQ(controle<QScrollBar>(QStringLiteral("vsb"))->value(), 5);
    EXPECT_TRUE(controle<QRadioButton>(QStringLiteral("Option1(1)"))->isChecked());
    EXPECT_FALSE(fenetre().sextant1());
    EXPECT_TRUE(fenetre().correctionsEnregistrees());
    // Reaching the window loads it without showing it.
    EXPECT_FALSE(fenetre().isVisible());  // loaded for the list window, not shown
}

TEST_F(FenetreSextant, WithoutFileTheFieldsStayEmpty)
{
    EXPECT_EQ(correction(0)->text(), QString());
    EXPECT_TRUE(fenetre().sextant1());
    EXPECT_TRUE(fenetre().correctionsEnregistrees());
}

// The window loads at each start: a FIFO or a device in the file's place is
// refused at once, said with its reason, and the fields stay as without a file.
TEST_F(FenetreSextant, WhatIsNoFileIsRefusedAtLoad)
{
    // Each path stands in turn in place of correct.cor, so every kind of non-file is tried against
    // a load.
    for (const QString& autre : pasDesFichiers(dossierData(), QStringLiteral(".cor"))) {
        SCOPED_TRACE(autre.toStdString());
        QFile::remove(chemin());
        ASSERT_TRUE(QFile::rename(autre, chemin()));
        // The load runs in a child process, whose result is joined into one string: the text of
        // box 0, then sextant1() as 1 or 0, then the messages shown.
        const std::optional<QString> issue = dansUnEnfant([this] {
            const QString champs = correction(0)->text() + u'|' + QString::number(fenetre().sextant1());
            return champs + u'|' + messages.textes().join(u'|');
        });
        // The expected "|1|" is an empty box 0 with Sextant 1 selected, which matches a start
        // without a file.
        EXPECT_EQ(issue, QStringLiteral("|1|Impossible d'ouvrir %1 :\nce n'est pas un fichier.")
                             .arg(QDir::toNativeSeparators(chemin())));
    }
}

TEST_F(FenetreSextant, SavingEmptyFieldsWritesZerosAndTheSextant)
{
    // Option1(1) is stored as sextant 1.
    controle<QRadioButton>(QStringLiteral("Option1(1)"))->setChecked(true);
    cliquer("cmdEnregistrer");
    const QByteArray octets = fichier();
    // 44 bytes in total: with every box empty, the first 42 are zero and only the sextant is read
    // back.
    ASSERT_EQ(octets.size(), 44);
    EXPECT_EQ(octets.left(42), QByteArray(42, '\0'));
    EXPECT_EQ(lireCorrections(octets).sextant, 1);
    EXPECT_TRUE(messages.affiches.empty());
    // Tables never entered are saved as 0, and shown so.
    EXPECT_EQ(correction(0)->text(), QStringLiteral("0"));
    EXPECT_EQ(correction(19)->text(), QStringLiteral("0"));
    EXPECT_TRUE(fenetre().correctionsEnregistrees());
}

// The file holds what the boxes show: a box that is no whole number, or an
// empty reading among filled ones, is refused by name and nothing is written;
// after a save each box shows the whole seconds stored.
TEST_F(FenetreSextant, SavesWhatTheBoxesShow)
{
    // Each step saves, expects exactly one refusal for the first bad field in the order 2, 4, 7,
    // 16 and then the height of eye, and sees the file left unchanged; it then corrects that field
    // so the next save reaches the next one.
    ecrireFichier(stockees());
    const QByteArray avant = fichier();
    correction(2)->setText(QString());           // 30°
    correction(4)->setText(QStringLiteral("12,9"));  // 60°
    correction(16)->setText(QStringLiteral("x5"));   // sextant 2, 90°
    correction(7)->setText(QStringLiteral("1e3"));   // 105°
    controle<QLineEdit>(QStringLiteral("txtElevation"))->setText(QStringLiteral("2.5"));
    const QString nonEnregistrees = QStringLiteral(" :\nles corrections ne sont pas enregistrées.");
    const struct
    {
        int index;  // -1: the height of eye
        const char* refus;
        const char* correction;
    } etapes[] = {
        {2, "Entrez la correction du Sextant 1 à 30°", "10"},
        // Never rounded in silence.
        {4, "La correction « 12,9 » du Sextant 1 à 60° n'est pas un nombre entier de secondes", "13"},
        {7, "La correction « 1e3 » du Sextant 1 à 105° n'est pas un nombre", "1000"},
        {16, "La correction « x5 » du Sextant 2 à 90° n'est pas un nombre", "5"},
        {-1, "La hauteur de l'oeil « 2.5 » n'est pas un nombre entier de mètres", "3"},
    };
    // The order of the table matters: a save names only one fault, so the steps must follow the
    // order in which the window checks its fields.
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.refus);
        messages.affiches.clear();
        cliquer("cmdEnregistrer");
        EXPECT_EQ(messages.textes(), QStringList{QString::fromUtf8(e.refus) + nonEnregistrees});
        EXPECT_EQ(fichier(), avant);
        EXPECT_FALSE(fenetre().correctionsEnregistrees());
        (e.index < 0 ? controle<QLineEdit>(QStringLiteral("txtElevation")) : correction(e.index))
            ->setText(QString::fromUtf8(e.correction));
    }
    // With every field corrected, the save goes through and shows no message.
    messages.affiches.clear();
    cliquer("cmdEnregistrer");
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    const FichierCorrections relu = lireCorrections(fichier());
    EXPECT_EQ(relu.excentricites[2], 10);
    EXPECT_EQ(relu.excentricites[4], 13);
    EXPECT_EQ(relu.excentricites[7], 1000);
    EXPECT_EQ(relu.excentricites[16], 5);
    EXPECT_EQ(relu.elevation, 3);
    // "12,9" was replaced by the whole number 13, and the box shows that stored value.
    EXPECT_EQ(correction(4)->text(), QStringLiteral("13"));
    EXPECT_EQ(correction(7)->text(), QStringLiteral("1000"));
    EXPECT_EQ(correction(16)->text(), QStringLiteral("5"));
    EXPECT_TRUE(fenetre().correctionsEnregistrees());
}

// Only the Sextant 1 table is filled in, all ten of its readings, so no empty reading stands among
// filled ones; the empty Sextant 2 table is saved as zeros.
TEST_F(FenetreSextant, TypedValuesSurviveARestart)
{
    for (int i = 0; i < 10; ++i)
        correction(i)->setText(QStringLiteral("0"));
    correction(3)->setText(QStringLiteral("-17"));
    controle<QLineEdit>(QStringLiteral("txtElevation"))->setText(QStringLiteral("12"));
    EXPECT_FALSE(fenetre().correctionsEnregistrees());
    // Typing the height of eye moves the scroll bar to match.
    EXPECT_EQ(controle<QScrollBar>(QStringLiteral("vsb"))->value(), 12);
    cliquer("cmdEnregistrer");
    EXPECT_TRUE(fenetre().correctionsEnregistrees());

    // An unload by code asks no question, and the next fenetre() reads the file again, which shows
    // that the values came from the save.
    registre().decharger(fenetre(), RaisonFermeture::Code);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(correction(3)->text(), QStringLiteral("-17"));
    EXPECT_EQ(fenetre().elevation(), QStringLiteral("12"));
    // Both tables together give 20 corrections.
    EXPECT_EQ(fenetre().corrections().size(), 20);
}

TEST_F(FenetreSextant, ScrollBarWritesTheHeightOfEye)
{
    // The link runs the other way too: the bar writes the box, and that counts as an unsaved
    // change.
    controle<QScrollBar>(QStringLiteral("vsb"))->setValue(7);
    EXPECT_EQ(fenetre().elevation(), QStringLiteral("7"));
    EXPECT_FALSE(fenetre().correctionsEnregistrees());
}

// The height of eye takes whole metres as typed, a correction whole seconds
// of either sign: a letter is no 0 m, and a paste goes in whole or not at all.
TEST_F(FenetreSextant, WholeNumberBoxesTakeDigitsOnly)
{
    // For each box: the keys in tape are typed one by one and garde is what stays; colleRefuse is
    // then pasted over the whole text and refused as a whole, and colle is pasted and kept. Worked
    // examples: "x5m" keeps "5", and "-1x2" keeps "-12".
    const struct
    {
        const char* boite;
        const char* tape;
        const char* garde;
        const char* colleRefuse;
        const char* colle;
    } cas[] = {
        {"txtElevation", "x5m", "5", "12 m", "12"},
        {"TxtExcentricite(3)", "-1x2", "-12", "1,5", "-7"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.boite);
        messages.affiches.clear();
        QLineEdit* boite = controle<QLineEdit>(QString::fromLatin1(c.boite));
        boite->clear();
        for (const QChar k : QString::fromLatin1(c.tape))
            envoyerTouche(boite, k.toUpper().unicode(), Qt::NoModifier, QString(k));
        EXPECT_EQ(boite->text(), QString::fromLatin1(c.garde));
        boite->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.colleRefuse));
        boite->paste();
        EXPECT_EQ(boite->text(), QString::fromLatin1(c.garde));
        // The count covers everything shown since the clear at the top of the loop, typed keys
        // included.
        ASSERT_EQ(messages.affiches.size(), 1u);
        QApplication::clipboard()->setText(QString::fromLatin1(c.colle));
        boite->paste();
        EXPECT_EQ(boite->text(), QString::fromLatin1(c.colle));
    }
}

// "2,5" typed as 2.5 m is no 25 m, nor 2" a correction of 2.5": the sign is
// refused with a message naming the box and its unit, and the 5 typed on
// under it is lost with it.
TEST_F(FenetreSextant, WholeNumberBoxesRefuseADecimalSign)
{
    // The window is shown so that the box can take focus for the typed keys.
    registre().afficher(fenetre());
    const struct
    {
        const char* boite;
        const char* nom;
    } boites[] = {
        {"txtElevation", "« hauteur de l'oeil », qui prend des mètres entiers"},
        {"TxtExcentricite(2)", "« correction du Sextant 1 à 30° », qui prend des secondes entières"},
        {"TxtExcentricite(16)", "« correction du Sextant 2 à 90° », qui prend des secondes entières"},
    };
    for (const auto& b : boites) {
        QLineEdit* boite = controle<QLineEdit>(QString::fromLatin1(b.boite));
        for (const QString& tape : {QStringLiteral("2,5"), QStringLiteral("2.5")}) {
            SCOPED_TRACE(std::string(b.boite) + " " + tape.toStdString());
            messages.affiches.clear();
            // Starting from a selected "0", typing replaces it, so "2" followed by the decimal
            // sign is what reaches the box.
            boite->setText(QStringLiteral("0"));
            boite->setFocus();
            boite->selectAll();
            taperSansAttendre(messages, tape);
            // The "2" typed before the sign stays; the sign and the "5" typed after it are both
            // lost.
            EXPECT_EQ(boite->text(), QStringLiteral("2"));
            // Focus stays in the box after the refusal message.
            EXPECT_EQ(QApplication::focusWidget(), boite);
            ASSERT_EQ(messages.affiches.size(), 1u);
            EXPECT_TRUE(messages.affiches[0].texte.contains(QString::fromUtf8(b.nom)))
                << messages.affiches[0].texte.toStdString();
        }
    }
}

// A stored value is typed on as the navigator reads it: a minus before its
// digits makes it negative, a digit after a Backspace takes the place of the
// one erased, and a key the box cannot take is said, never lost unseen.
TEST_F(FenetreSextant, StoredValuesAreTypedOnAsShown)
{
    // Index 0 is stored as 13 and the height of eye as 5; every other correction is 0 and is shown
    // as "0".
    FichierCorrections stockees;
    stockees.excentricites[0] = 13;
    stockees.elevation = 5;
    // Traced results: "-" typed before 13 gives -13; on the "0" of index 1, a Backspace and then
    // -5 gives -5; on the height "5", a Backspace and then 12 gives 12; a "-" after moving past
    // the first digit is refused, leaving 13; and appending 12 to 5 keeps "51" with the "2"
    // refused, since the box takes at most 2 characters.
    const struct
    {
        int correction;  // -1: the height of eye
        const char* touches;
        const char* apres;
        qint16 enregistree;
        const char* message;  // nullptr: none
    } cas[] = {
        {0, "⇱-", "-13", -13, nullptr},
        {1, "⇲\b-5", "-5", -5, nullptr},
        {-1, "⇲\b12", "12", 12, nullptr},
        {0, "⇱→-", "13", 13,
         "« - » ne peut pas être tapé dans la case « correction du Sextant 1 à 0° », qui ne prend le « - » que "
         "devant ses chiffres."},
        {-1, "⇲12", "51", 51,
         "« 2 » ne peut pas être tapé dans la case « hauteur de l'oeil », qui prend au plus 2 caractères."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.correction) + " " + c.touches);
        // Each case rewrites the file, unloads and shows the window again, so the box starts from
        // the stored value and not from the previous case's typing.
        ecrireFichier(stockees);
        registre().decharger(fenetre(), RaisonFermeture::Code);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        registre().afficher(fenetre());
        messages.affiches.clear();
        QLineEdit* boite =
            c.correction < 0 ? controle<QLineEdit>(QStringLiteral("txtElevation")) : correction(c.correction);
        boite->setFocus();
        QApplication::processEvents();
        // Typing needs real keyboard focus, so the test is skipped where the platform gives none.
        if (QApplication::focusWidget() != boite)
            GTEST_SKIP() << "no keyboard focus on this platform";
        taperSansAttendre(messages, QString::fromUtf8(c.touches));
        EXPECT_EQ(boite->text(), QString::fromLatin1(c.apres));
        verifierMessageSeul(messages, c.message);
        cliquer("cmdEnregistrer");
        const FichierCorrections relues = lireCorrections(fichier());
        // The save checks that the displayed text is also what the file holds.
        EXPECT_EQ(c.correction < 0 ? relues.elevation : relues.excentricites[c.correction], c.enregistree);
    }
}

// 99 at the top: the up arrow, the Up key and the wheel turned up raise the height.
TEST_F(FenetreSextant, ScrollBarArrowsRunTheWayTheyPoint)
{
    auto* vsb = controle<QScrollBar>(QStringLiteral("vsb"));
    registre().afficher(fenetre());
    vsb->setValue(5);
    // Two pixels from the top and three from the bottom, along the middle, land on the scroll
    // bar's two arrows.
    const QPoint haut(vsb->width() / 2, 2);
    const QPoint bas(vsb->width() / 2, vsb->height() - 3);
    QTest::mouseClick(vsb, Qt::LeftButton, {}, haut);
    EXPECT_EQ(vsb->value(), 6);
    EXPECT_EQ(fenetre().elevation(), QStringLiteral("6"));
    QTest::mouseClick(vsb, Qt::LeftButton, {}, bas);
    EXPECT_EQ(vsb->value(), 5);
    QTest::keyClick(vsb, Qt::Key_Up);
    EXPECT_EQ(vsb->value(), 6);
    QTest::keyClick(vsb, Qt::Key_Down);
    EXPECT_EQ(vsb->value(), 5);
    const QPointF milieu(vsb->width() / 2.0, vsb->height() / 2.0);
    // An angle delta of 120 is one wheel notch turned up; only the direction is checked, since the
    // step size is not fixed here.
    QWheelEvent molette(milieu, vsb->mapToGlobal(milieu), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(vsb, &molette);
    EXPECT_GT(vsb->value(), 5);
}

TEST_F(FenetreSextant, ChoosingTheOtherSextantIsAChangeToSave)
{
    ecrireFichier(stockees());
    registre().afficher(fenetre());
    // Option1(0) is Sextant 1, which differs from the stored sextant 1, so choosing it alone
    // counts as a change.
    controle<QRadioButton>(QStringLiteral("Option1(0)"))->setChecked(true);
    EXPECT_FALSE(fenetre().correctionsEnregistrees());
    // Answering Yes to the close question saves, and the file then holds sextant 0.
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdFermer");
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(lireCorrections(fichier()).sextant, 0);
}

// The corrections window is not one of the translated windows.
TEST_F(FenetreSextant, KeepsItsBuiltInTextsWhateverTheLanguageFile)
{
    // The language file names a translation for this window's close button, and the window must
    // ignore it.
    QTemporaryDir dossier;
    const QString langue = dossier.filePath(QStringLiteral("Autre.lng"));
    QFile f(langue);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[fenetres]\r\nfrmSextant=Fix\r\n[frmSextant]\r\ncmdFermer=&Close\r\n");
    f.close();
    const QString precedent = fichierLangue;
    fichierLangue = langue;
    EXPECT_EQ(controle<QPushButton>(QStringLiteral("cmdFermer"))->text(), QStringLiteral("Fe&rmer"));
    EXPECT_EQ(fenetre().windowTitle(), QStringLiteral("Corrections"));
    // Restored by hand; the EXPECT lines above do not return on failure, so this line always runs.
    fichierLangue = precedent;
}

TEST_F(FenetreSextant, ValueOutsideSixteenBitsIsRefusedAndTheFileKept)
{
    ecrireFichier(stockees());
    const QByteArray avant = fichier();
    // 40000 is above 32767, the largest 16-bit signed value.
    correction(4)->setText(QStringLiteral("40000"));
    cliquer("cmdEnregistrer");
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.contains(QStringLiteral("40000")));
    EXPECT_EQ(fichier(), avant);
    EXPECT_FALSE(fenetre().correctionsEnregistrees());
}

TEST_F(FenetreSextant, CloseQuestion)
{
    ecrireFichier(stockees());
    registre().afficher(fenetre());

    // Cancel at the close box: still open, change kept.
    correction(0)->setText(QStringLiteral("30"));
    messages.reponses = {ReponseMessage::Annuler};
    // Cancel makes close() return false and leaves the edit in place.
    EXPECT_FALSE(fenetre().close());
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].texte,
              QStringLiteral("Voulez-vous enregistrer les modifications\n avant de fermer la fenêtre Corrections ?"));
    EXPECT_EQ(messages.affiches[0].boutons, BoutonsMessage::OuiNonAnnuler);
    EXPECT_TRUE(fenetre().isVisible());
    EXPECT_EQ(correction(0)->text(), QStringLiteral("30"));

    // No with a saved file: the saved values come back, and "Fermer" only hides.
    messages.reponses = {ReponseMessage::Non};
    // "Fermer" hides the window: estChargee() stays true and the values from the last load are
    // back.
    cliquer("cmdFermer");
    EXPECT_EQ(correction(0)->text(), QStringLiteral("12"));
    EXPECT_TRUE(fenetre().correctionsEnregistrees());
    EXPECT_FALSE(fenetre().isVisible());
    EXPECT_TRUE(fenetre().estChargee());

    // Yes with a refused value: the save fails, so the window stays with its change.
    registre().afficher(fenetre());
    // 99999 exceeds the 16-bit range, so the Yes answer leads to a failed save and the window
    // stays open.
    correction(0)->setText(QStringLiteral("99999"));
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdFermer");
    EXPECT_TRUE(fenetre().isVisible());
    EXPECT_EQ(correction(0)->text(), QStringLiteral("99999"));
}

// No puts back what the fields held before the changes: the last load or
// save (kept, not read again from a file that may be gone since), and the
// empty fields of a first start, which compute as 0.
TEST_F(FenetreSextant, NoPutsBackWhatWasLastLoadedOrSaved)
{
    // valeurs joins box 0, box 1, the height of eye and the sextant (1 or 2); "|||1" is empty
    // boxes with Sextant 1 selected.
    const struct
    {
        const char* nom;
        bool fichier;     // stockees() in the file at the load
        bool enregistre;  // saved from the window, then the file removed
        const char* valeurs;  // 0° and 15° of sextant 1, the height of eye, the sextant in use
    } cas[] = {
        {"without a file", false, false, "|||1"},
        {"with a file", true, false, "12|-5|5|2"},
        {"saved, the file gone since", false, true, "7|0|3|2"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts with a new load.
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile::remove(chemin());
        if (c.fichier)
            ecrireFichier(stockees());
        auto* elevation = controle<QLineEdit>(QStringLiteral("txtElevation"));
        auto* sextant2 = controle<QRadioButton>(QStringLiteral("Option1(1)"));
        if (c.enregistre) {
            // Boxes 1 to 9 are given zeros so that "7" at 0° is not a filled reading among empty
            // ones.
            for (int i = 1; i < 10; ++i)
                correction(i)->setText(QStringLiteral("0"));
            correction(0)->setText(QStringLiteral("7"));
            elevation->setText(QStringLiteral("3"));
            sextant2->setChecked(true);
            ASSERT_TRUE(fenetre().cmdEnregistrer_Click());
            // Removing the file forces No to restore kept values, since reading the file again
            // would find nothing.
            ASSERT_TRUE(QFile::remove(chemin()));
        }
        const QByteArray avant = fichier();
        auto valeurs = [&] {
            const QString sextant = fenetre().sextant1() ? QStringLiteral("1") : QStringLiteral("2");
            return QStringList{correction(0)->text().trimmed(), correction(1)->text().trimmed(),
                               elevation->text().trimmed(), sextant}
                .join(u'|');
        };
        ASSERT_EQ(valeurs(), QString::fromLatin1(c.valeurs));
        registre().afficher(fenetre());

        // Twice: the fields after a No are the ones the next No puts back.
        for (int fois = 0; fois < 2; ++fois) {
            correction(0)->setText(QStringLiteral("12"));
            correction(1)->setText(QStringLiteral("12"));
            elevation->setText(QStringLiteral("9"));
            // This selects whichever sextant is not current, so the sextant always counts as
            // changed.
            controle<QRadioButton>(QStringLiteral("Option1(%1)").arg(fenetre().sextant1() ? 1 : 0))->setChecked(true);
            messages.affiches.clear();
            messages.reponses = {ReponseMessage::Non};
            cliquer("cmdFermer");
            EXPECT_EQ(messages.affiches.size(), 1u);
            EXPECT_EQ(valeurs(), QString::fromLatin1(c.valeurs));
            // The bar follows the restored height; for a first start the empty text computes as 0.
            EXPECT_EQ(controle<QScrollBar>(QStringLiteral("vsb"))->value(), lireNombre(elevation->text()));
            EXPECT_TRUE(fenetre().correctionsEnregistrees());
            EXPECT_FALSE(fenetre().isVisible());
            EXPECT_EQ(fichier(), avant);
            registre().afficher(fenetre());
        }
    }
}

TEST_F(FenetreSextant, ClosingByTheProgramAsksNothing)
{
    // An unsaved change, yet an unload by code shows no message.
    correction(0)->setText(QStringLiteral("8"));
    EXPECT_TRUE(registre().decharger(fenetre(), RaisonFermeture::Code));
    EXPECT_TRUE(messages.affiches.empty());
}

TEST_F(FenetreSextant, UnwritableDataFolderIsReported)
{
    QDir(dossierData()).removeRecursively();
    // A plain file takes the data folder's place, so correct.cor cannot be created inside it.
    QFile bloque(dossierData());  // a file where the folder should be
    ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
    bloque.close();
    controle<QLineEdit>(QStringLiteral("txtElevation"))->setText(QStringLiteral("8"));
    cliquer("cmdEnregistrer");
    ASSERT_EQ(messages.affiches.size(), 1u);
    // The failure message names the file.
    EXPECT_TRUE(messages.affiches[0].texte.contains(QStringLiteral("correct.cor")));
    EXPECT_FALSE(fenetre().correctionsEnregistrees());
}

TEST_F(FenetreSextant, WideStoredValueSurvivesASave)
{
    // Values of five digits, or four digits with a sign, are loaded into the boxes and saved back
    // unchanged without being edited.
    FichierCorrections c = stockees();
    c.excentricites[5] = 12345;
    c.excentricites[6] = -1000;
    ecrireFichier(c);
    cliquer("cmdEnregistrer");
    const FichierCorrections relu = lireCorrections(fichier());
    EXPECT_EQ(relu.excentricites, c.excentricites);
}

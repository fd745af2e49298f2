/*
 * Tests the platform's services: message boxes, both as scripted doubles and as real Qt boxes,
 * file dialogs and their filters, printing to PDF, picture scaling, screen copies, the clipboard
 * and the clock. Each service is reached through a global accessor such as serviceMessages(). A
 * double installs itself when built and puts the previous service back when destroyed, so nested
 * doubles stack. installerServiceMessages(nullptr) selects the real Qt boxes. Tests that show a
 * real modal box arm a zero-delay QTimer before calling afficher; the callback then runs inside
 * the box's own event loop, inspects the box and presses a button to close it.
 */
#include "platform/choixfichier.h"
#include "platform/impression.h"
#include "platform/remplacerfichier.h"
#include "platform/services.h"

#include "support/fichiers.h"
#include "support/nombres_texte.h"
#include "support/services_doubles.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QPrinterInfo>
#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(Services, UnDoubleSInstallePuisRendLeServicePrecedent)
{
    // Kept so the test can check that this same service comes back once both doubles are gone.
    ServiceMessages* qt = &serviceMessages();
    {
        MessagesScriptes externe;
        {
            MessagesScriptes interne;
            // One scripted answer only: the first call takes it, and the second call finds the
            // queue empty.
            interne.reponses = {ReponseMessage::Non};
            EXPECT_EQ(serviceMessages().afficher("t", "x", BoutonsMessage::OuiNon), ReponseMessage::Non);
            // Queue empty: the first button.
            EXPECT_EQ(serviceMessages().afficher("t", "y", BoutonsMessage::OuiNonAnnuler), ReponseMessage::Oui);
            // textes() gives each shown message's text in the order shown, so the inner double
            // received both calls.
            EXPECT_EQ(interne.textes(), QStringList({"x", "y"}));
        }
        // Leaving the inner scope put the outer double back, and the outer double received none of
        // the messages.
        EXPECT_EQ(&serviceMessages(), &externe);
        EXPECT_TRUE(externe.affiches.empty());
    }
    EXPECT_EQ(&serviceMessages(), qt);
}

// Answers the next modal message box by the button given, once it is up.
void repondre(QMessageBox::StandardButton bouton, QString* texteVu)
{
    // A zero-delay timer fires only once an event loop runs, which here is the modal loop that
    // afficher starts, so activeModalWidget is the box.
    QTimer::singleShot(0, [=] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr);
        *texteVu = boite->text();
        // The click ends the modal loop, and afficher returns the response mapped from this
        // button.
        boite->button(bouton)->click();
    });
}

TEST(Services, BoiteDeMessageQt)
{
    // Each case pairs a button set with the Qt button clicked and the response afficher must
    // return for it; for example, Cancel in an OkAnnuler box gives Annuler.
    const struct
    {
        BoutonsMessage boutons;
        QMessageBox::StandardButton clic;
        ReponseMessage reponse;
    } cas[] = {
        {BoutonsMessage::Ok, QMessageBox::Ok, ReponseMessage::Ok},
        {BoutonsMessage::OkAnnuler, QMessageBox::Cancel, ReponseMessage::Annuler},
        {BoutonsMessage::OuiNon, QMessageBox::No, ReponseMessage::Non},
        {BoutonsMessage::OuiNonAnnuler, QMessageBox::Yes, ReponseMessage::Oui},
    };
    // The real boxes, not the test main's default double.
    ServiceMessages* precedent = &serviceMessages();
    installerServiceMessages(nullptr);
    for (const auto& c : cas) {
        QString vu;
        // Armed before the call, because afficher blocks until the box closes.
        repondre(c.clic, &vu);
        EXPECT_EQ(serviceMessages().afficher("Titre", "ligne 1\rligne 2", c.boutons, IconeMessage::Avertissement),
                  c.reponse);
        // The lone CR that joins two lines shows as a line break.
        EXPECT_EQ(vu, QStringLiteral("ligne 1\nligne 2"));
    }
    // Restored so that later tests get the default double again.
    installerServiceMessages(precedent);
}

// What a box shows of its text while it is up: the visible widget that holds
// it, its text and format, and whether all of it lies inside the box, the end
// of a long line too.
struct TexteVu
{
    QString texte;
    Qt::TextFormat format = Qt::AutoText;
    bool entier = false;
};

TexteVu texteVu(QMessageBox& boite)
{
    // A box larger than the available screen area counts as not whole, whatever its children show.
    const QRect ecran = boite.screen()->availableGeometry();
    const bool boiteDansLEcran = boite.width() <= ecran.width() && boite.height() <= ecran.height();
    // A visible text zone takes precedence; labels are searched only when no zone is visible.
    for (QTextEdit* zone : boite.findChildren<QTextEdit*>()) {
        if (!zone->isVisible())
            continue;
        QTextCursor fin(zone->document());
        fin.movePosition(QTextCursor::End);
        const QRect finTexte = zone->cursorRect(fin);
        // Whole means the zone lies inside the box, the end of the text lies within the viewport
        // both across and down, and the laid-out width is no wider than the viewport, so no
        // horizontal scrolling hides the end of a long line.
        const bool entier = boite.rect().contains(zone->geometry()) && finTexte.left() <= zone->viewport()->width()
                            && finTexte.bottom() < zone->viewport()->height()
                            && zone->document()->size().width() <= zone->viewport()->width();
        return {zone->toPlainText(), Qt::PlainText, entier && boiteDansLEcran};
    }
    // Fallback: the first visible label with text, since a box can hold empty or hidden labels.
    for (QLabel* etiquette : boite.findChildren<QLabel*>()) {
        if (!etiquette->isVisible() || etiquette->text().isEmpty())
            continue;
        // A label is whole when its minimum width fits and the height it needs at its current
        // width fits too.
        const bool entier = boite.rect().contains(etiquette->geometry())
                            && etiquette->minimumSizeHint().width() <= etiquette->width()
                            && etiquette->heightForWidth(etiquette->width()) <= etiquette->height();
        return {etiquette->text(), etiquette->textFormat(), entier && boiteDansLEcran};
    }
    // Neither found: empty text, AutoText and not whole, which fails every check of the caller.
    return {};
}

// The text shows as written, whatever it holds: a file named as markup is no
// markup, and a name too long for a line breaks inside the box, its end and
// what follows it in sight.
TEST(Services, LaBoiteQtMontreSonTexteTelQuel)
{
    // 5 + 250 + 4 gives a 259-character name with no break point, so it must wrap inside the box
    // for its end to stay visible.
    const QString longNom = QStringLiteral("/tmp/") + QString(250, u'n') + QStringLiteral(".jou");
    const struct
    {
        const char* cas;
        QString texte;
    } cas[] = {
        {"markup", QStringLiteral("Impossible d'ouvrir <b>gras</b>&lt;x&gt;.jou :\nraison")},
        {"a name of 250 characters", QStringLiteral("Impossible d'ouvrir %1 :\nraison").arg(longNom)},
        {"short lines", QStringLiteral("ligne 1\nligne 2")},
    };
    ServiceMessages* precedent = &serviceMessages();
    installerServiceMessages(nullptr);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        TexteVu vu;
        Qt::TextFormat formatBoite = Qt::AutoText;
        // Captures by reference are fine here because the lambda runs before afficher returns,
        // while vu and formatBoite still exist.
        QTimer::singleShot(0, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(boite, nullptr);
            formatBoite = boite->textFormat();
            vu = texteVu(*boite);
            boite->button(QMessageBox::Ok)->click();
        });
        serviceMessages().afficher("Titre", c.texte, BoutonsMessage::Ok, IconeMessage::Critique);
        // With PlainText on the box, the tags and entities of the first case show literally;
        // AutoText could render them as markup.
        EXPECT_EQ(formatBoite, Qt::PlainText);
        EXPECT_EQ(vu.texte, c.texte);
        EXPECT_EQ(vu.format, Qt::PlainText);
        // False would mean part of the text is clipped, or that the box is larger than the screen.
        EXPECT_TRUE(vu.entier);
    }
    installerServiceMessages(precedent);
}

// Enter presses the default button given, else the first one.
TEST(Services, BoutonParDefautDeLaBoiteQt)
{
    ServiceMessages* precedent = &serviceMessages();
    installerServiceMessages(nullptr);
    // One case with Non as the default button, and one with none, where Enter must press Oui, the
    // first button.
    const std::optional<ReponseMessage> defauts[] = {ReponseMessage::Non, std::nullopt};
    for (const std::optional<ReponseMessage> defaut : defauts) {
        QTimer::singleShot(0, [] {
            QWidget* boite = QApplication::activeModalWidget();
            ASSERT_NE(boite, nullptr);
            // Sent to the box itself rather than to a button, so the box's own default-button
            // handling chooses which button Enter presses.
            QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(boite, &entree);
        });
        // value_or gives the expected answer: the given default, or Oui when none is given.
        EXPECT_EQ(
            serviceMessages().afficher("Titre", "Question ?", BoutonsMessage::OuiNon, IconeMessage::Aucune, defaut),
            defaut.value_or(ReponseMessage::Oui));
    }
    installerServiceMessages(precedent);
}

// Words of a message selected with the mouse go to the clipboard by the
// desktop's Copy keys and by the right-click menu, nothing when none is
// selected; the box keeps its keys: Enter, Escape and the mnemonics still
// press its buttons afterwards.
TEST(Services, LaBoiteQtCopieLesMotsChoisis)
{
    enum class Geste { CtrlC, CtrlInser, ToucheCopier, ToutPuisCtrlC, Menu };
    const QString texte = QStringLiteral("Le fichier bord.jou\nn'a pas pu être lu.");
    // Offsets count characters of texte: in "Le fichier bord.jou", the b is at 11 and the name
    // ends at 19, so 11 to 19 copies "bord.jou", and 11 to 23 crosses the line break to take
    // "n'a". The closing key pressed afterwards must still give its answer: Enter gives the
    // default Non, Escape gives Annuler, and the mnemonics O and N give Oui and Non.
    const struct
    {
        const char* cas;
        int debut;
        int fin;  // debut == fin: nothing selected
        Geste geste;
        const char* copie;
        int fermeture;
        ReponseMessage reponse;
    } cas[] = {
        {"Ctrl+C, then Enter", 11, 19, Geste::CtrlC, "bord.jou", Qt::Key_Return, ReponseMessage::Non},
        {"Ctrl+Insert across the line, then Escape", 11, 23, Geste::CtrlInser, "bord.jou\nn'a", Qt::Key_Escape,
         ReponseMessage::Annuler},
        {"the Copy key, then a mnemonic", 3, 10, Geste::ToucheCopier, "fichier", Qt::Key_O, ReponseMessage::Oui},
        {"nothing selected", 0, 0, Geste::CtrlC, "avant", Qt::Key_N, ReponseMessage::Non},
        {"Ctrl+A then Ctrl+C", 0, 0, Geste::ToutPuisCtrlC, "Le fichier bord.jou\nn'a pas pu être lu.",
         Qt::Key_Return, ReponseMessage::Non},
        {"the right-click menu", 3, 10, Geste::Menu, "fichier", Qt::Key_Return, ReponseMessage::Non},
    };
    ServiceMessages* precedent = &serviceMessages();
    installerServiceMessages(nullptr);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The copy lands in this double, where the test can read it; "avant" remaining means
        // nothing was copied.
        PressePapiersDouble pressePapiers;
        pressePapiers.texte = QStringLiteral("avant");
        QTimer::singleShot(0, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(boite, nullptr);
            // The test expects the box to show its text in a QTextEdit, where a selection can be
            // set.
            auto* zone = boite->findChild<QTextEdit*>();
            ASSERT_NE(zone, nullptr);
            QTextCursor choix(zone->document());
            choix.setPosition(c.debut);
            choix.setPosition(c.fin, QTextCursor::KeepAnchor);
            zone->setTextCursor(choix);
            // Keys go to the widget holding focus, as a real key press would, or to the box when
            // no widget has focus.
            QWidget* focus = boite->focusWidget() ? boite->focusWidget() : boite;
            switch (c.geste) {
            case Geste::CtrlC: QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier); break;
            case Geste::CtrlInser: QTest::keyClick(focus, Qt::Key_Insert, Qt::ControlModifier); break;
            // Key_Copy carries no character, so it is sent with empty text.
            case Geste::ToucheCopier: QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_Copy, QString(), {}); break;
            case Geste::ToutPuisCtrlC:
                QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
                break;
            case Geste::Menu: {
                // The context menu runs its own loop inside the sendEvent below, so this nested
                // timer fires while the menu is up and clicks its Copy action, found by object
                // name.
                QTimer::singleShot(0, [] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_NE(menu, nullptr);
                    QAction* copier = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
                    ASSERT_NE(copier, nullptr);
                    EXPECT_TRUE(copier->isEnabled());
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copier).center());
                });
                const QPoint ici = zone->viewport()->rect().center();
                QContextMenuEvent clicDroit(QContextMenuEvent::Mouse, ici, zone->viewport()->mapToGlobal(ici));
                QApplication::sendEvent(zone->viewport(), &clicDroit);
                break;
            }
            }
            // Checked inside the callback, before the box closes, and again after afficher
            // returns.
            EXPECT_EQ(pressePapiers.texte.toStdString(), c.copie);
            // Copying leaves the box up, its buttons on their keys.
            EXPECT_EQ(QApplication::activeModalWidget(), boite);
            // fermeture is stored as an int, so it is cast back to a key here.
            QTest::keyClick(boite->focusWidget() ? boite->focusWidget() : boite, Qt::Key(c.fermeture));
        });
        // Non is passed as the default button, which is why Enter answers Non in those cases.
        EXPECT_EQ(serviceMessages().afficher("Titre", texte, BoutonsMessage::OuiNonAnnuler, IconeMessage::Question,
                                             ReponseMessage::Non, true),
                  c.reponse);
        EXPECT_EQ(pressePapiers.texte.toStdString(), c.copie);
    }
    installerServiceMessages(precedent);
}

// A box whose text names its buttons shows them by those names, whatever the
// system's language (English here, with no translation loaded); the others
// keep the system's.
TEST(Services, BoutonsNommesParLeTexte)
{
    ServiceMessages* precedent = &serviceMessages();
    installerServiceMessages(nullptr);
    // Both values of the flag, so the test shows that the flag alone switches the button names.
    for (const bool nommes : {true, false}) {
        QStringList textes;
        QTimer::singleShot(0, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(boite, nullptr);
            // Each button's text is read while the box is still up, before the click closes it.
            for (const QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                textes << boite->button(b)->text();
            boite->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(serviceMessages().afficher("Titre", "Oui : ...\nNon : ...\nAnnuler : ...",
                                             BoutonsMessage::OuiNonAnnuler, IconeMessage::Question, std::nullopt,
                                             nommes),
                  ReponseMessage::Non);
        // Named by the text, the buttons take the French words with mnemonics on Oui and Non;
        // otherwise they keep the system's English names.
        if (nommes)
            EXPECT_EQ(textes, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non"), QStringLiteral("Annuler")}));
        else
            EXPECT_EQ(textes, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}));
    }
    installerServiceMessages(precedent);
}

TEST(Services, FiltreDeDialogue)
{
    const struct
    {
        const char* filtre;
        const char* qt;
    } cas[] = {
        {"", ""},
        {"Fichiers astro (*.ast)|*.ast", "Fichiers astro (*.ast)"},
        {"Journaux|*.jou", "Journaux (*.jou)"},
        {"Langues (*.lng)|*.lng|Tous|*.*;*", "Langues (*.lng);;Tous (*.* *)"},
    };
    // Each "label|pattern" pair becomes one Qt filter: a label that already holds its pattern in
    // parentheses is kept as is, otherwise the pattern is appended in parentheses. Pairs are
    // joined by ";;", a ";" inside a pattern becomes a space, and an empty filter stays empty.
    for (const auto& c : cas)
        EXPECT_EQ(filtreQt(c.filtre), QString(c.qt)) << c.filtre;
}

TEST(Services, DialogueCommunGardeSonEtat)
{
    FichiersScriptes fichiers;
    // Answers are taken in order, one for each dialog shown; nullopt stands for a cancelled
    // dialog. Each request is recorded in demandes.
    fichiers.reponses = {QStringLiteral("/data/listes/a.ast"), std::nullopt};
    DialogueFichierCommun dialogue;
    dialogue.filtre = QStringLiteral("Fichiers astro (*.ast)|*.ast");
    EXPECT_EQ(dialogue.ouvrir(), QStringLiteral("/data/listes/a.ast"));
    // Cancelled: nothing chosen, the state of the last choice stays.
    EXPECT_EQ(dialogue.enregistrer(), std::nullopt);
    ASSERT_EQ(fichiers.demandes.size(), 2u);
    const DemandeFichier& second = fichiers.demandes[1];
    EXPECT_EQ(second.mode, ModeFichier::Enregistrer);
    EXPECT_EQ(second.filtre, dialogue.filtre);
    // The second dialog starts from the first choice: its full name, and its folder taken from
    // that name.
    EXPECT_EQ(second.nom, QStringLiteral("/data/listes/a.ast"));
    EXPECT_EQ(second.dossier, QStringLiteral("/data/listes"));
    EXPECT_EQ(dialogue.nom, QStringLiteral("/data/listes/a.ast"));
}

// A name in the platform's questions and messages is quoted: a line end in it
// leaves the message's lines as they are.
TEST(Services, LesNomsDesMessagesSontCites)
{
    QTemporaryDir dossier;
    MessagesScriptes messages;
    FichiersScriptes fichiers;
    // The name holds a CR and an LF, which must appear written out in the question rather than
    // split its lines.
    const QString existant = dossier.filePath(QStringLiteral("bord\r\n.jou"));
    ecrireContenu(existant, "ancien");
    fichiers.reponses = {existant};
    // Annuler declines the replacement, so cheminAEnregistrer returns nullopt.
    messages.reponses = {ReponseMessage::Annuler};
    DialogueFichierCommun dialogue;
    EXPECT_EQ(cheminAEnregistrer(dialogue, QStringLiteral(".jou")), std::nullopt);
    // The help file does not exist, so a message reports its path, which contains an LF.
    afficherAide(dossier.filePath(QStringLiteral("aide\n/Aide.chm")), 10002);
    // Control characters are written out as \x escapes, and the folder part appears with the
    // platform's native separators.
    EXPECT_EQ(messages.textes(),
              (QStringList{QStringLiteral("bord\\x0D\\x0A.jou existe déjà,\nvoulez-vous le remplacer ?"),
                           QStringLiteral("Le fichier d'aide n'a pas été trouvé :\n%1/aide\\x0A/Aide.chm")
                               .arg(QDir::toNativeSeparators(dossier.path()))}));
}

TEST(Services, ImpressionEnPdf)
{
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("liste.pdf"));
    ImprimanteQt imprimante(pdf);
    // Nothing printed: no document at all.
    EXPECT_TRUE(imprimante.terminer());
    EXPECT_FALSE(QFile::exists(pdf));

    imprimante.ligne(QString());
    imprimante.police(QStringLiteral("Courier New"), 11);
    for (int i = 0; i < 150; ++i)
        imprimante.ligne(QStringLiteral("Soleil       14/12/2026 12:00:00 +0 ") + QString::number(i));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    imprimante.image(image);
    EXPECT_TRUE(imprimante.terminer());
    const QByteArray contenu = contenuFichier(pdf);
    ASSERT_TRUE(contenu.startsWith("%PDF"));
    // 150 lines of 11 points do not fit on one page.
    EXPECT_GE(contenu.count("/Type /Page\n") + contenu.count("/Type /Page\r") + contenu.count("/Type /Page>"), 2)
        << "pages";
    EXPECT_TRUE(contenu.contains("/Subtype /Image"));
}

TEST(Services, ImpressionImpossibleSignalee)
{
    QTemporaryDir dossier;
    // The "absent" folder is never created, so the file cannot be opened and the system's reason
    // is ENOENT.
    const QString pdf = dossier.filePath(QStringLiteral("absent/liste.pdf"));
    ImprimanteQt imprimante(pdf);
    imprimante.ligne(QStringLiteral("x"));
    EXPECT_FALSE(imprimante.terminer());
    // The file and the system's reason, as every save that fails.
    EXPECT_EQ(imprimante.raisonEchec(), messageEnregistrementImpossible(pdf, QString::fromLocal8Bit(std::strerror(ENOENT))));
    // The next document starts afresh.
    ImprimanteQt suivante(dossier.filePath(QStringLiteral("b.pdf")));
    suivante.ligne(QStringLiteral("x"));
    EXPECT_TRUE(suivante.terminer());
}

// Without a printer the page is offered as a PDF file; a declined dialog
// prints nothing and says nothing.
TEST(Services, SansImprimanteLaPageVaEnPdf)
{
    // Where a printer exists, terminer would send the page to it instead of offering a file, so
    // the test cannot run.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    QTemporaryDir dossier;
    MessagesScriptes messages;
    FichiersScriptes fichiers;
    // Built without a path, the printer asks the file service for the PDF's name when it finishes.
    ImprimanteQt imprimante;

    imprimante.ligne(QStringLiteral("Soleil"));
    // First round: the dialog is declined, and nothing is written or shown.
    fichiers.reponses = {std::nullopt};
    EXPECT_TRUE(imprimante.terminer());
    ASSERT_EQ(fichiers.demandes.size(), 1u);
    EXPECT_EQ(fichiers.demandes[0].mode, ModeFichier::Enregistrer);
    EXPECT_EQ(fichiers.demandes[0].filtre, QStringLiteral("Fichiers PDF (*.pdf)|*.pdf"));
    EXPECT_TRUE(messages.affiches.empty());
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());

    imprimante.ligne(QStringLiteral("Soleil"));
    // Second round: a name given without an extension is saved with ".pdf" added.
    fichiers.reponses = {dossier.filePath(QStringLiteral("liste"))};
    EXPECT_TRUE(imprimante.terminer());
    EXPECT_TRUE(contenuFichier(dossier.filePath(QStringLiteral("liste.pdf"))).startsWith("%PDF"));

    // An existing file is replaced only when the navigator agrees.
    imprimante.ligne(QStringLiteral("Lune"));
    // Third round: the existing file is chosen and the replacement is refused with Non, so a
    // second dialog appears and is declined; the old content stays.
    fichiers.reponses = {dossier.filePath(QStringLiteral("liste.pdf")), std::nullopt};
    messages.reponses = {ReponseMessage::Non};
    const QByteArray avant = contenuFichier(dossier.filePath(QStringLiteral("liste.pdf")));
    EXPECT_TRUE(imprimante.terminer());
    EXPECT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(contenuFichier(dossier.filePath(QStringLiteral("liste.pdf"))), avant);
}

// A picture keeps its size on screen when the page holds it; larger (a sheet
// widened on a large screen), it is scaled down whole, proportions kept.
TEST(Services, UneImageTropGrandePourLaPageEstReduite)
{
    const QSizeF page(9000, 13000);
    const struct
    {
        QSizeF ecran;
        QSizeF attendue;
    } cas[] = {
        {{6000, 5000}, {6000, 5000}},
        {{9000, 13000}, {9000, 13000}},
        {{12000, 5000}, {9000, 3750}},
        {{6000, 26000}, {3000, 13000}},
        {{18000, 52000}, {4500, 13000}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(texteNombre(c.ecran.width()) + " x " + texteNombre(c.ecran.height()));
        // Scale = min(1, page width / screen width, page height / screen height). For example,
        // 12000 x 5000 gives 0.75, so 9000 x 3750; 18000 x 52000 gives min(0.5, 0.25) = 0.25, so
        // 4500 x 13000.
        const QSizeF taille = tailleSurPage(c.ecran, page);
        EXPECT_NEAR(taille.width(), c.attendue.width(), 1e-9);
        EXPECT_NEAR(taille.height(), c.attendue.height(), 1e-9);
    }
}

TEST(Services, CopieDUneSurface)
{
    QWidget surface;
    surface.setFixedSize(60, 40);
    surface.setStyleSheet(QStringLiteral("background: red"));
    // The copy has the widget's pixel size and carries a resolution, so it prints at a known
    // physical size.
    const QImage image = copierSurface(surface);
    EXPECT_EQ(image.size(), QSize(60, 40));
    EXPECT_GT(image.dotsPerMeterX(), 0);
}

TEST(Services, PressePapiersQt)
{
    // Lone CRs go through the real clipboard and come back unchanged.
    servicePressePapiers().ecrireTexte(QStringLiteral("Soleil\rLune\r"));
    EXPECT_EQ(servicePressePapiers().lireTexte(), QStringLiteral("Soleil\rLune\r"));
}

TEST(Services, HorlogeQtLitUneDateLocale)
{
    const QDateTime t = serviceHorloge().maintenant();
    EXPECT_TRUE(t.isValid());
    EXPECT_EQ(t.timeSpec(), Qt::LocalTime);
    // While it exists, HorlogeFixe replaces the clock, and maintenant returns its fixed instant.
    HorlogeFixe fixe(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59)));
    EXPECT_EQ(serviceHorloge().maintenant(), fixe.instant);
}

}  // namespace

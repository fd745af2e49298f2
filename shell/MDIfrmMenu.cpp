#include "shell/MDIfrmMenu.h"

#include "texts/langue.h"
#include "almanac/frmAffichage.h"
#include "almanac/frmCiel.h"
#include "fix/frmPointAstro.h"
#include "fix/frmSextant.h"
#include "almanac/frmSoleil.h"
#include "controls/liaisons.h"
#include "platform/dossierdata.h"
#include "platform/programme.h"
#include "navigation/Journal.h"
#include "navigation/canevas.h"
#include "sheet/frmCanevas.h"
#include "shell/frmDateHeureSysteme.h"
#include "shell/frmDemonstration.h"
#include "deadreckoning/frmDemarrerEstime.h"
#include "deadreckoning/frmEntretenirEstime.h"
#include "shell/frmGPS.h"
#include "deadreckoning/frmHistorique.h"
#include "logbook/frmAjouterSaisi.h"
#include "logbook/frmDateHeureEstime.h"
#include "logbook/frmJournal.h"
#include "fix/frmLissage.h"
#include "shell/frmLangue.h"
#include "shell/frmPresentation.h"
#include "navigation/initialisation.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QScopedValueRollback>

#include <csignal>
#include <vector>

namespace {

struct Entree {
    const char* nom;
    const char* texte;
    const char* raccourci;
};

// The entries that each flag moves: the first list follows the flag, the
// second its opposite.
struct RegleDrapeau {
    Drapeau drapeau;
    std::vector<const char*> avec;
    std::vector<const char*> contre;
};

const RegleDrapeau reglesDrapeaux[] = {
    {Drapeau::JournalOuvert,
     {"mnuJournalFermer", "mnuJournalEnregistrerSous", "mnuJournalEnregistrer"},
     {"mnuJournalNouveau", "mnuJournalOuvrir"}},
    {Drapeau::EstimeDemarree, {"mnuHistorique", "mnuEntretenir", "mnuRecaler"}, {"mnuDemarrer"}},
    {Drapeau::CanevasAffiche, {"mnuCanevasFermer", "mnuCanevasEchelle"}, {"mnuCanevasAfficher"}},
};

QString aideProgramme()
{
    return QDir(dossierProgramme()).filePath(QStringLiteral("Aide.chm"));
}

// Left to the toolkit, Alt pressed and released alone, or a menu closed by
// Escape, leaves the menu bar holding the keys with no sign of it: the next
// keys open menus by their letters instead of going into the box, until a
// second Escape. Without its keyboard mode, one Escape gives the keys back
// and Alt alone takes none; Alt and a menu's letter still open it, and the
// arrows still go from menu to menu while one is open.
class StyleBarreDesMenus : public QProxyStyle
{
public:
    int styleHint(StyleHint indice, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override
    {
        if (indice == QStyle::SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(indice, option, widget, retour);
    }
};

} // namespace

void relierFenetres()
{
    Liaisons& l = liaisons();
    l.listeChargee = []() -> Fenetre* { return registre().chargee<frmPointAstro>(); };
    l.listeHauteurs = [] {
        const frmPointAstro* liste = registre().chargee<frmPointAstro>();
        return liste ? liste->listeHauteurs() : QList<Mesure>();
    };
    l.listeEnModification = [] {
        const frmPointAstro* liste = registre().chargee<frmPointAstro>();
        return liste && liste->modeEdition();
    };
    l.choisirAstreListe = [](int numeroAstre) { return registre().fenetre<frmPointAstro>().choisirAstre(numeroAstre); };
    l.afficherListe = afficherPointAstro;
    l.ramenerListe = [] { registre().fenetre<frmPointAstro>().revenirALaHauteur(); };
    l.choisirAstreDansCiel = choisirAstreDansCiel;
    l.positionListePourCiel = [](double instant) {
        return registre().fenetre<frmPointAstro>().positionPourLeCiel(instant);
    };
    l.ajouterPointAstroAuJournal = ajouterPointAstroAuJournal;
    l.dessinerCanevas = dessinerCanevas;
}

MDIfrmMenu::MDIfrmMenu(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIfrmMenu"));
    setWindowTitle(QStringLiteral("Stellavigant"));
    zone_ = new QMdiArea(this);
    zone_->setObjectName(QStringLiteral("zoneMdi"));
    zone_->setBackground(Qt::black);
    // A work window larger than the frame (a small screen) stays reachable.
    zone_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zone_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(zone_);
    registre().definirZoneMdi(zone_);
    definirDialogueJournal(&CommonDialog1);
    enregistrerFenetres();
    relierFenetres();
    creerMenus();
    brancherFenetres();
    appliquerDrapeaux();
    installerPorteurDrapeaux(this);
}

void MDIfrmMenu::enregistrerFenetres()
{
    RegistreFenetres& r = registre();
    r.enregistrer<frmPointAstro>();
    r.enregistrer<frmSextant>();
    r.enregistrer<frmLissage>();
    r.enregistrer<frmCiel>();
    r.enregistrer<frmSoleil>();
    r.enregistrer<frmAffichage>();
    r.enregistrer<frmDemarrerEstime>();
    r.enregistrer<frmEntretenirEstime>();
    r.enregistrer<frmHistorique>();
    r.enregistrer<frmJournal>();
    r.enregistrer<frmAjouterSaisi>();
    r.enregistrer<frmDateHeureEstime>();
    r.enregistrer<frmCanevas>();
    r.enregistrer<frmDateHeureSysteme>();
    r.enregistrer<frmDemonstration>();
    r.enregistrer<frmGPS>();
    r.enregistrer(QStringLiteral("frmLangue"), [this] { return new frmLangue(CommonDialog1); });
    r.enregistrer(QStringLiteral("frmPresentation"), [this] {
        auto* presentation = new frmPresentation([this] { return ouvrirPointAstroAuDemarrage; });
        connect(presentation, &frmPresentation::fermeture, this, &MDIfrmMenu::fermerPresentation);
        return presentation;
    });
}

MDIfrmMenu::~MDIfrmMenu()
{
    installerPorteurDrapeaux(nullptr);
    definirDialogueJournal(nullptr);
    registre().definirZoneMdi(nullptr);
}

void MDIfrmMenu::creerMenus()
{
    auto* style = new StyleBarreDesMenus;
    style->setParent(menuBar());
    menuBar()->setStyle(style);
    auto ajouterMenu = [this](QMenu* parent, const char* nom, const char* texte) {
        QMenu* menu = parent ? parent->addMenu(QString::fromUtf8(texte))
                             : menuBar()->addMenu(QString::fromUtf8(texte));
        menu->setObjectName(QString::fromUtf8(nom));
        entrees_.insert(QString::fromUtf8(nom), menu->menuAction());
        return menu;
    };
    auto ajouterEntrees = [this](QMenu* menu, std::initializer_list<Entree> liste) {
        for (const Entree& e : liste) {
            const QString nom = QString::fromUtf8(e.nom);
            QAction* action = QString::fromUtf8(e.texte) == QStringLiteral("-")
                                  ? menu->addSeparator()
                                  : menu->addAction(QString::fromUtf8(e.texte));
            action->setObjectName(nom);
            if (e.raccourci)
                action->setShortcut(QKeySequence(QString::fromUtf8(e.raccourci)));
            entrees_.insert(nom, action);
            connect(action, &QAction::triggered, this, [this, nom] {
                if (const auto commande = commandes_.value(nom))
                    commande();
            });
        }
    };

    QMenu* mnuAstro = ajouterMenu(nullptr, "mnuAstro", "&Astro");
    ajouterEntrees(mnuAstro, {{"mnuPointAstro", "Point astronomique", "Ctrl+A"},
                              {"mnuCiel", "Vue du ciel", "Ctrl+V"},
                              {"mnuCorrections", "Corrections de la hauteur", nullptr},
                              {"mnuLeverCoucher", "Lever/Coucher", nullptr},
                              {"mnuPlanetes", "Planets", nullptr},
                              {"mnuSep4", "-", nullptr},
                              {"mnuQuitter", "&Quitter", "Ctrl+Q"}});
    QMenu* mnuFichier = ajouterMenu(nullptr, "mnuFichier", "&Journal");
    ajouterEntrees(mnuFichier, {{"mnuJournalNouveau", "&Nouveau journal", "Ctrl+N"},
                                {"mnuJournalOuvrir", "&Ouvrir journal ...", "Ctrl+O"},
                                {"mnuJournalFermer", "&Fermer journal", "Ctrl+F"},
                                {"mnuSep2", "-", nullptr},
                                {"mnuJournalEnregistrerSous", "Enregistrer journal &sous ...", nullptr},
                                {"mnuJournalEnregistrer", "&Enregistrer journal", "Ctrl+S"}});
    QMenu* mnuCanevas = ajouterMenu(nullptr, "mnuCanevas", "&Canevas");
    ajouterEntrees(mnuCanevas, {{"mnuCanevasAfficher", "&Afficher", "Ctrl+C"},
                                {"mnuCanevasFermer", "Fermer ", nullptr}});
    QMenu* mnuCanevasEchelle = ajouterMenu(mnuCanevas, "mnuCanevasEchelle", "Echelle");
    for (int i = 0; i < static_cast<int>(ECHELLES_CANEVAS.size()); ++i) {
        const QByteArray nom = QStringLiteral("mnuE(%1)").arg(i).toUtf8();
        const QByteArray texte = texteEchelleCanevas(ECHELLES_CANEVAS[size_t(i)]).toUtf8();
        ajouterEntrees(mnuCanevasEchelle, {{nom.constData(), texte.constData(), nullptr}});
    }
    QMenu* mnuEstime = ajouterMenu(nullptr, "mnuEstime", "&Estime");
    ajouterEntrees(mnuEstime, {{"mnuDemarrer", "&Démarrer", "Ctrl+E"},
                               {"mnuEntretenir", "&Entretenir", nullptr},
                               {"mnuRecaler", "&Recaler", nullptr},
                               {"mnuHistorique", "&Historique", "Ctrl+H"}});
    QMenu* mnuOutils = ajouterMenu(nullptr, "mnuOutils", "&Options");
    ajouterEntrees(mnuOutils, {{"mnuDateHeure", "Régler la date et l'heure", nullptr},
                               {"mnuSetLanguage", "Changer la langue", nullptr},
                               {"mnuFuseau", "Fuseaux horaires", nullptr}});
    mnuFenetre_ = ajouterMenu(nullptr, "mnuFenetre", "&Fenêtre");
    connect(mnuFenetre_, &QMenu::aboutToShow, this, &MDIfrmMenu::remplirListeFenetres);
    QMenu* mnuAnnexe = ajouterMenu(nullptr, "mnuAnnexe", "?");
    ajouterEntrees(mnuAnnexe, {{"mnuAide", "Aide", nullptr},
                               {"mnuDemonstration", "Démonstration", nullptr},
                               {"mnuAbout", "À propos", "F1"}});
}

void MDIfrmMenu::brancherFenetres()
{
    brancher(QStringLiteral("mnuQuitter"), [this] { mnuQuitter_Click(); });
    brancher(QStringLiteral("mnuDateHeure"), [this] { mnuDateHeure_Click(); });
    brancher(QStringLiteral("mnuSetLanguage"), [this] { mnuSetLanguage_Click(); });
    brancher(QStringLiteral("mnuFuseau"), [this] { mnuFuseau_Click(); });
    brancher(QStringLiteral("mnuAide"), [this] { mnuAide_Click(); });
    brancher(QStringLiteral("mnuAbout"), [this] { mnuAbout_Click(); });

    // The work windows join here as they are built; an entry left out stays disabled.
    afficherPointAstro_ = [] {
        frmPointAstro& liste = registre().fenetre<frmPointAstro>();
        // At a first start the clock dialog waits for the navigator: it stays
        // in front with the keyboard, the list window beneath it.
        frmDateHeureSysteme* horloge = registre().chargee<frmDateHeureSysteme>();
        if (horloge && horloge->isVisible())
            registre().afficherDessous(liste, *horloge);
        else
            registre().afficher(liste);
        QWidget& cadre = liste.cadre();
        // The frame's place, moved back inside the frame where the window fits, and
        // never beyond its top left corner: on a small screen the window would lose
        // its title bar and its left side out of reach.
        if (const QWidget* vue = cadre.parentWidget())
            cadre.move(qMax(0, qMin(cadre.x(), vue->width() - cadre.width())),
                       qMax(0, qMin(cadre.y(), vue->height() - cadre.height())));
    };
    brancher(QStringLiteral("mnuPointAstro"), afficherPointAstro);
    brancher(QStringLiteral("mnuCiel"), [] {
        // Cleared first: shown from the menu, the view takes no sight's instant.
        choixAstreDepuisCiel = false;
        frmCiel& ciel = registre().afficher<frmCiel>();
        ciel.cadre().move(0, 0);
    });
    brancher(QStringLiteral("mnuJournalNouveau"), [] { nouveauJournal(); });
    brancher(QStringLiteral("mnuJournalOuvrir"), [] { ouvrirJournal(); });
    // The window's close asks whether to save, and closes the logbook.
    brancher(QStringLiteral("mnuJournalFermer"), [] { registre().decharger(QStringLiteral("frmJournal")); });
    brancher(QStringLiteral("mnuJournalEnregistrerSous"), [] { enregistrerJournalSous(); });
    brancher(QStringLiteral("mnuJournalEnregistrer"), [] { enregistrerJournal(); });
    brancher(QStringLiteral("mnuCanevasAfficher"), [] { afficherCanevas(); });
    brancher(QStringLiteral("mnuCanevasFermer"), [] { fermerCanevas(); });
    for (int i = 0; i < static_cast<int>(ECHELLES_CANEVAS.size()); ++i)
        brancher(QStringLiteral("mnuE(%1)").arg(i), [i] { choisirEchelleCanevas(i); });
    brancher(QStringLiteral("mnuCorrections"), [] {
        frmSextant& corrections = registre().fenetre<frmSextant>();
        registre().afficher(corrections);
        corrections.cadre().move(0, 0);
    });
    brancher(QStringLiteral("mnuLeverCoucher"), [] {
        frmSoleil& soleil = registre().afficher<frmSoleil>();
        soleil.cadre().move(0, 0);
    });
    brancher(QStringLiteral("mnuPlanetes"), [] { registre().afficher<frmAffichage>(); });
    brancher(QStringLiteral("mnuDemarrer"), [] { afficherDemarrerEstime(); });
    brancher(QStringLiteral("mnuEntretenir"), [] { afficherEntretenirEstime(); });
    brancher(QStringLiteral("mnuRecaler"), [] { recalerEstime(); });
    brancher(QStringLiteral("mnuDemonstration"), [] { afficherDemonstration(); });
    brancher(QStringLiteral("mnuHistorique"), [] {
        if (frmHistorique* historique = registre().chargee<frmHistorique>())
            registre().afficher(*historique);
    });
}

void MDIfrmMenu::brancher(const QString& nomEntree, std::function<void()> commande)
{
    commandes_.insert(nomEntree, std::move(commande));
    appliquerDrapeaux();
}

QAction* MDIfrmMenu::entree(const QString& nom) const
{
    return entrees_.value(nom);
}

bool MDIfrmMenu::drapeau(Drapeau d) const
{
    return drapeaux_[static_cast<int>(d)];
}

void MDIfrmMenu::definirDrapeau(Drapeau d, bool valeur)
{
    drapeaux_[static_cast<int>(d)] = valeur;
    appliquerDrapeaux();
}

void MDIfrmMenu::appliquerDrapeaux()
{
    for (auto i = entrees_.cbegin(); i != entrees_.cend(); ++i) {
        QAction* action = i.value();
        // Menus and separators have no command of their own.
        if (action->menu() || action->isSeparator())
            continue;
        action->setEnabled(commandes_.contains(i.key()));
    }
    for (const RegleDrapeau& regle : reglesDrapeaux) {
        const bool valeur = drapeau(regle.drapeau);
        auto regler = [this](const char* nom, bool etat) {
            QAction* action = entrees_.value(QString::fromUtf8(nom));
            action->setEnabled(etat && (action->menu() || commandes_.contains(action->objectName())));
        };
        for (const char* nom : regle.avec)
            regler(nom, valeur);
        for (const char* nom : regle.contre)
            regler(nom, !valeur);
    }
}

void MDIfrmMenu::MDIForm_Load()
{
    // A write past a file size limit then fails with its reason, as on a full
    // disk, instead of killing the program with half a file written.
    std::signal(SIGXFSZ, SIG_IGN);
    showMaximized();
    // A program folder that cannot be written fails every write of the start
    // alike: each is said once, in one message.
    QString reglagesNonGardes;
    if (initialiserTemps(&reglagesNonGardes))
        afficherReglageHeure();
    initialiserLangue(&reglagesNonGardes);
    traduireFeuille(this, QStringLiteral("MDIfrmMenu"));
    const std::optional<QString> sansCopieDeTravail = reserverDossierData();
    ouvrirPointAstroAuDemarrage = true;
    registre().afficherModal(registre().fenetre<frmPresentation>());
    // Said over the program ready to work, and never again at each point.
    QStringList ennuis;
    if (!reglagesNonGardes.isEmpty())
        ennuis << reglagesNonGardes + QStringLiteral("\n\nLes réglages ne seront pas retrouvés au prochain démarrage.");
    if (sansCopieDeTravail)
        ennuis << messageSansCopieDeTravail(*sansCopieDeTravail);
    if (!ennuis.isEmpty())
        messageProgramme(ennuis.join(QStringLiteral("\n\n")), BoutonsMessage::Ok, IconeMessage::Avertissement);
    if (!sansCopieDeTravail)
        proposerJournalInterrompu();
}

void MDIfrmMenu::fermerPresentation()
{
    // The box's timer may tick again inside a message that the opening of the
    // list window shows: the box closes once, whichever comes first.
    if (presentationEnFermeture_)
        return;
    const QScopedValueRollback<bool> enFermeture(presentationEnFermeture_, true);
    const QPointer<frmPresentation> presentation = registre().chargee<frmPresentation>();
    if (presentation)
        registre().masquer(*presentation);
    show();
    registre().fenetre<frmGPS>();
    if (ouvrirPointAstroAuDemarrage && afficherPointAstro_)
        afficherPointAstro_();
    ouvrirPointAstroAuDemarrage = false;
    if (presentation)
        registre().decharger(*presentation);
}

void MDIfrmMenu::remplirListeFenetres()
{
    mnuFenetre_->clear();
    // A window hidden by its own close command stays loaded, but is not listed:
    // choosing it would activate something the navigator cannot see. A
    // minimised one is open: its frame hides the contents, not the window.
    QList<QMdiSubWindow*> fenetres;
    for (QMdiSubWindow* fenetre : zone_->subWindowList())
        if (!fenetre->isHidden() && fenetre->widget() && (fenetre->isMinimized() || !fenetre->widget()->isHidden()))
            fenetres.append(fenetre);
    for (int i = 0; i < fenetres.size(); ++i) {
        QMdiSubWindow* fenetre = fenetres[i];
        QAction* action = mnuFenetre_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(fenetre->windowTitle()));
        action->setCheckable(true);
        action->setChecked(fenetre == zone_->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, fenetre] {
            // Chosen from the list, a minimised window comes back to be used.
            if (fenetre->isMinimized())
                fenetre->showNormal();
            zone_->setActiveSubWindow(fenetre);
        });
    }
}

void MDIfrmMenu::closeEvent(QCloseEvent* event)
{
    // Every child answers before any save runs: a refusal leaves every window
    // as it was, a save that does not go through keeps the program running.
    if (!registre().demanderFermeture()) {
        event->ignore();
        return;
    }
    MDIForm_Unload();
    event->accept();
}

void MDIfrmMenu::MDIForm_Unload()
{
    for (const char* nom : {"frmPresentation", "frmGPS", "frmDateHeureSysteme", "frmDateHeureEstime",
                            "frmAjouterSaisi", "frmLangue", "frmAffichage"})
        if (Fenetre* fenetre = registre().chargee(QString::fromUtf8(nom)))
            registre().decharger(*fenetre, RaisonFermeture::FenetrePrincipale, false);
    serviceAide().fermerTout();
}

void MDIfrmMenu::mnuQuitter_Click()
{
    // The same questions as the close box: nothing unsaved goes unasked.
    close();
}

void MDIfrmMenu::mnuDateHeure_Click()
{
    afficherReglageHeure();
}

void MDIfrmMenu::mnuSetLanguage_Click()
{
    registre().afficher(*registre().fenetre(QStringLiteral("frmLangue")));
}

void MDIfrmMenu::mnuAide_Click()
{
    afficherAide(aideProgramme(), 10001);
}

void MDIfrmMenu::mnuFuseau_Click()
{
    afficherAide(aideProgramme(), 10002);
}

void MDIfrmMenu::mnuAbout_Click()
{
    registre().afficher(registre().fenetre<frmPresentation>());
}

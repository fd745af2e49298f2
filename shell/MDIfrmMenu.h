#pragma once
#include "platform/drapeaux.h"
#include "platform/services.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;

// The main window: a frame holding the work windows, the menus that open them,
// the start-up, the shut-down, and the three shared flags held by its entries.
class MDIfrmMenu : public QMainWindow, public PorteurDrapeaux
{
    Q_OBJECT
public:
    explicit MDIfrmMenu(QWidget* parent = nullptr);
    ~MDIfrmMenu() override;

    // The start-up: clock, language, catalogue, data folder, then the about box,
    // modal, before the list window opens.
    void MDIForm_Load();

    // The about box's closing; at start-up it opens the list window.
    void fermerPresentation();

    QMdiArea* zoneMdi() const { return zone_; }
    QAction* entree(const QString& nom) const;

    // Gives an entry its command. An entry without one stays disabled: its
    // window is not part of the program yet.
    void brancher(const QString& nomEntree, std::function<void()> commande);

    // The common file dialog shared by the logbook commands and the language dialog.
    DialogueFichierCommun CommonDialog1;

    bool drapeau(Drapeau d) const override;
    void definirDrapeau(Drapeau d, bool valeur) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Makes every window of the program known to the registry, by name.
    void enregistrerFenetres();
    void creerMenus();
    void brancherFenetres();
    void appliquerDrapeaux();
    void MDIForm_Unload();
    void remplirListeFenetres();

    void mnuDateHeure_Click();
    void mnuSetLanguage_Click();
    void mnuAide_Click();
    void mnuFuseau_Click();
    void mnuAbout_Click();
    void mnuQuitter_Click();

    QMdiArea* zone_;
    QMenu* mnuFenetre_ = nullptr;
    QHash<QString, QAction*> entrees_;
    QHash<QString, std::function<void()>> commandes_;
    bool drapeaux_[3] = {false, false, false};
    bool ouvrirPointAstroAuDemarrage = false;
    bool presentationEnFermeture_ = false;
    std::function<void()> afficherPointAstro_;
};

// Connects the windows of different families to one another (liaisons()), as
// the main window does at its start.
void relierFenetres();

#pragma once
// Window life cycle. Every window is loaded, shown, hidden and unloaded through
// the registry, so that its load handler runs exactly once per life, before it
// is first shown or before another window reads or fills one of its controls.
// The registry also brings the keyboard into a window's entry boxes, alike
// for every box of every window.
#include "platform/auteurs.h"
#include "platform/services.h"

#include <QHash>
#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class ClavierDesBoites;
class ClavierDuCadre;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// Why a window is asked whether it may close.
enum class RaisonFermeture {
    CaseFermeture,     // its close box
    Code,              // an unload by the program
    FenetrePrincipale  // the main window is closing
};

// A window's answer to its close question.
enum class DecisionFermeture {
    Refus,                    // stays as it is
    Accord,                   // may close
    AccordApresEnregistrement // may close once its changes are saved
};

// Asks whether to save the changes before closing (Oui, Non, Annuler, with
// the warning icon): Oui promises the save, Non closes, anything else refuses.
DecisionFermeture demanderEnregistrement(const QString& question);

class Fenetre : public QWidget
{
    Q_OBJECT

public:
    explicit Fenetre(QWidget* parent = nullptr);
    ~Fenetre() override;

    bool estChargee() const { return chargee_; }
    // Child of the main window's MDI area (the default) or a top-level window.
    bool estEnfantMdi() const { return enfantMdi_; }
    // The window's own close command: hides it or unloads it, as the window chose.
    void fermer();
    // What to move or resize: the MDI frame around the window, or the window itself.
    QWidget& cadre();
    // Enter presses the push button that has the focus, else `defaut`, which
    // is drawn as the default button; Escape presses `annulation`. Either may
    // be null. A mode of the window may change them for its time.
    void definirBoutonsClavier(QPushButton* defaut, QPushButton* annulation);
    QPushButton* boutonDefaut() const;
    QPushButton* boutonAnnulation() const;
    // Enter typed in `controle` presses `bouton` while it can be pressed, in
    // place of the default button.
    void definirBoutonEntree(QWidget* controle, QPushButton* bouton);
    // The one button that Enter typed in `controle` presses: the button
    // itself, else its own while it can be pressed, else the default one;
    // nullptr for none. Nothing else in the window answers that Enter.
    QPushButton* boutonEntree(const QWidget* controle) const;

signals:
    void masquee();

protected:
    // Set in the constructor of the window.
    void definirEnfantMdi(bool enfant) { enfantMdi_ = enfant; }
    void definirMasqueeParFermer(bool masquer) { masqueeParFermer_ = masquer; }
    // A fixed border: no maximise button, a minimise button when asked, and
    // the window keeps the size of its contents, also inside the MDI area.
    void definirBordureFixe(bool minimiser);

    // Runs once per life, before the window is first shown or read.
    virtual void Form_Load() {}
    // Runs each time the window becomes the active window.
    virtual void Form_Activate() {}
    // Asked before the window unloads. Only the answer: the window keeps its
    // data until the unload, so that another window's refusal changes nothing.
    virtual DecisionFermeture Form_QueryUnload(RaisonFermeture raison);
    // The save promised by AccordApresEnregistrement; false (cancelled or
    // failed) keeps the window open with its data.
    virtual bool Form_EnregistrerAvantFermeture() { return true; }
    // Runs once the unload is decided, before the window goes.
    virtual void Form_Unload() {}

    bool event(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    friend class RegistreFenetres;

    bool chargee_ = false;
    bool enfantMdi_ = true;
    bool masqueeParFermer_ = false;
    bool enDechargement_ = false;
    bool possedee_ = false;  // made by the registry, so deleted by it
    bool bordureFixe_ = false;
    QPointer<QPushButton> defaut_;
    QPointer<QPushButton> annulation_;
    QHash<const QWidget*, QPointer<QPushButton>> boutonsEntree_;
    // The window that had the keyboard when this one was shown: it gets it
    // back when this one hides.
    QPointer<Fenetre> origine_;
    // The control the navigator last had here: the keyboard comes back to it.
    QPointer<QWidget> dernierChamp_;
    // The entry box he last had here, whatever button he pressed after it.
    QPointer<QLineEdit> derniereBoite_;
    // Each show by the program begins a showing; within one, a box that the
    // keyboard left with the window (a message, a menu, another window) gets
    // it back as it stood.
    struct PlaceBoite
    {
        QPointer<QLineEdit> boite;
        ChangementsBoite changements;
        int curseur = 0;
        int debut = -1;
        int longueur = 0;
        int affichage = 0;
    };
    int affichage_ = 0;
    int affichageClavier_ = 0;  // the showing in which a box here last took the keyboard
    std::optional<PlaceBoite> laissee_;
};

class RegistreFenetres
{
public:
    using Fabrique = std::function<Fenetre*()>;

    // The main window's MDI area, where child windows loaded from now on live.
    void definirZoneMdi(QMdiArea* zone);
    QMdiArea* zoneMdi() const { return zone_; }

    // Makes a window known by name (its class name), for the folders that cannot
    // name its type.
    void enregistrer(const QString& nom, Fabrique fabrique);
    // The names of the windows made known, in alphabetical order.
    QStringList enregistrees() const;
    template <class F>
    void enregistrer()
    {
        enregistrer(nomDe<F>(), [] { return new F; });
    }

    // The window of that name, loaded (not shown) when it was not; nullptr for
    // a name nobody registered.
    Fenetre* fenetre(const QString& nom);
    template <class F>
    F& fenetre()
    {
        if (!fabriques_.contains(nomDe<F>()))
            enregistrer<F>();
        return *static_cast<F*>(fenetre(nomDe<F>()));
    }

    // The window of that name when it is loaded, else nullptr; never loads.
    Fenetre* chargee(const QString& nom) const;
    template <class F>
    F* chargee() const
    {
        return static_cast<F*>(chargee(nomDe<F>()));
    }

    // Loads the window when needed, shows it and makes it the active window.
    // Each time a showing begins: the keyboard lands in the window's first
    // entry box, its whole text selected, as on its first showing, whatever
    // was typed in it the time before (a window without a box keeps where it
    // was).
    void afficher(Fenetre& fenetre);
    // The same, the keyboard landing in `champ`.
    void afficher(Fenetre& fenetre, QWidget& champ);
    template <class F>
    F& afficher()
    {
        F& f = fenetre<F>();
        afficher(f);
        return f;
    }
    // Brings back a window at the end of a task the navigator started there
    // (a body chosen on the sky view, a sight handed over): within its
    // showing, the keyboard returns to `suite`, where the task goes on, else
    // to the box he left there, as he left it; never to the window's first
    // box for its own sake. A window no longer shown begins a showing.
    void ramener(Fenetre& fenetre, QWidget* suite = nullptr);
    // Shows the window beneath `devant`, which waits for the navigator's
    // answer: `devant` keeps the front and the keyboard, and the window lands
    // in its first box once the navigator comes to it.
    void afficherDessous(Fenetre& fenetre, Fenetre& devant);
    // Shows a top-level window modally and returns once it is hidden or unloaded.
    void afficherModal(Fenetre& fenetre);
    // Hides the window; it stays loaded with its contents. The keyboard, when
    // it was there, goes back to a window the navigator sees.
    void masquer(Fenetre& fenetre);

    // Asks the window (unless told not to), then unloads it. False when it refused.
    bool decharger(Fenetre& fenetre, RaisonFermeture raison = RaisonFermeture::Code, bool demander = true);
    bool decharger(const QString& nom);

    // The main window is closing: every loaded child window is asked first;
    // only when all agree do the saves they promised run, then they unload.
    // False when one refused (every window left as it was) or a save did not
    // go through (that window and those after it stay open).
    bool demanderFermeture();
    // Unloads every window without asking.
    void dechargerTout();

    // Loaded windows in load order.
    std::vector<Fenetre*> fenetresChargees() const;

    // Where the keyboard goes in a window: the control the navigator last had
    // there, else the first one that Tab reaches, else the window itself.
    QWidget* champClavier(Fenetre& fenetre);

    // The program hands the keyboard to `champ`, a box or a list of its
    // window: at once, a box's whole text selected, when `maintenant` and its
    // window is shown; else it is where the keyboard lands, so, the next time
    // the navigator comes to the window. Whatever he left the window with is
    // no place to come back to.
    void confier(QWidget& champ, bool maintenant);

private:
    friend class Fenetre;
    friend class ClavierDesBoites;
    friend class ClavierDuCadre;

    template <class F>
    static QString nomDe()
    {
        // Each window class carries Q_OBJECT, so its class name is its own.
        static_assert(std::is_base_of_v<Fenetre, F>);
        return QString::fromLatin1(F::staticMetaObject.className());
    }

    void charger(Fenetre& fenetre);
    // Shows the window, the keyboard landing in `champ`, else its first box.
    void montrer(Fenetre& fenetre, QWidget* champ);
    void chargerSiBesoin(Fenetre& fenetre);
    // A showing begins: the keyboard will land in `champ`, else the first box.
    QWidget* commencerAffichage(Fenetre& fenetre, QWidget* champ);
    // The window's frame shown, in front and active.
    void mettreDevant(Fenetre& fenetre);
    void placer(Fenetre& fenetre);
    void activation(Fenetre& fenetre);
    void oublier(Fenetre* fenetre);
    void noterClavier(Fenetre& fenetre, QWidget* controle);
    // An entry box of the window loses or takes the keyboard.
    void boiteQuittee(Fenetre& fenetre, QLineEdit& boite, Qt::FocusReason raison);
    void boiteAtteinte(Fenetre& fenetre, QLineEdit& boite, Qt::FocusReason raison);
    // The keyboard in `champ` as on a first showing.
    void arriver(Fenetre& fenetre, QWidget& champ);
    // The program puts the keyboard in `champ`: the navigator's first click
    // there is his way in, as into any other box.
    void poser(QWidget& champ);
    // A key or a mouse press reaches a box: the first click in the box a
    // window landed in selects its text, as a click bringing the keyboard does.
    void boiteTouchee(QObject* objet, QEvent* evenement);
    // Enter typed in a control of a window: the window presses its one button
    // for it, before the control sees the key. False when it has none.
    bool repondreEntree(QObject* objet, QKeyEvent* evenement);
    // The first entry box that Tab reaches in the window, shown or about to
    // be; nullptr when it has none.
    QLineEdit* premiereBoite(Fenetre& fenetre) const;
    // Hides the frame; true when it held the keyboard.
    bool cacher(Fenetre& fenetre);
    void rendreClavier(Fenetre& masquee, bool tenait);

    QPointer<QMdiArea> zone_;
    QHash<QString, Fabrique> fabriques_;
    std::vector<QPointer<Fenetre>> chargees_;
    bool fermetureGenerale_ = false;  // every window is being unloaded
    bool enMasquage_ = false;         // a frame is going
    QPointer<QLineEdit> posee_;        // the box the program put the keyboard in, not yet touched
    const QEvent* jugee_ = nullptr;    // the key press being delivered, until its release
};

// The program's one registry.
RegistreFenetres& registre();

// Puts back a box's cursor and selection (`debut` -1 for none) as they were,
// the cursor at whichever end of the selection it stood, where Shift and an
// arrow go on from.
void remettreCurseur(QLineEdit& champ, int curseur, int debut, int longueur);

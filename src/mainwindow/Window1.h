#pragma once

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QFile;
class QLabel;
class QPushButton;
class QTimer;

namespace kalv
{

class Canvas;
struct DetailAction;
class EditField;
class ListBox;
class Menu;
class MoviePlayer;
class PrintPage;

// The main window. One instance for the whole run, reached through instance(). Its
// controls are public members named like the controls (objectName too); its handlers
// and methods keep the program's own names. Other subsystems add the bodies of their
// methods to this class from their own folders.
class Window1 : public QMainWindow
{
    Q_OBJECT
public:
    // The live main window; the first call builds it and runs its open event. A call made
    // while the open event runs returns the window being opened.
    static Window1& instance();
    // The live main window, or nullptr; never creates one.
    static Window1* existing();

    // Builds the frame, the controls and the menu bindings, but does not run the open
    // event (instance() does). The first window built becomes the live instance.
    explicit Window1(QWidget* parent = nullptr);
    ~Window1() override;

    // --- Construction steps ---
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void AddMenuHandlers(Window1& window);

    // --- The 53 controls, in creation order ---
    ListBox* ListBox1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* List2Label1 = nullptr;
    QLabel* List1Label1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command13 = nullptr;
    EditField* EditField1 = nullptr;
    ListBox* Listbox2 = nullptr;
    QPushButton* Command6 = nullptr;
    QTimer* Timer1 = nullptr;
    QPushButton* Command14 = nullptr;
    QPushButton* Command15 = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command18 = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command20 = nullptr;
    QPushButton* Command21 = nullptr;
    QPushButton* Command22 = nullptr;
    QPushButton* Command23 = nullptr;
    QPushButton* CommandStat = nullptr;
    Canvas* Picture2 = nullptr;
    QPushButton* Command24 = nullptr;
    QPushButton* PushButton1 = nullptr;
    Canvas* Picture1 = nullptr;
    QTimer* Timer2 = nullptr;
    Canvas* Picture3 = nullptr;
    MoviePlayer* MoviePlayer2 = nullptr;
    QPushButton* PushButton2 = nullptr;
    ListBox* Listbox3 = nullptr;
    MoviePlayer* MoviePlayer1 = nullptr;
    QTimer* Timer3 = nullptr;
    QPushButton* Command25 = nullptr;
    QPushButton* PushVer = nullptr;
    QPushButton* Command26 = nullptr;
    QPushButton* Command27 = nullptr;
    QPushButton* Command28 = nullptr;
    QPushButton* Command29 = nullptr;
    QPushButton* Command30 = nullptr;
    QPushButton* Command31 = nullptr;
    QPushButton* Command32 = nullptr;
    QPushButton* Command33 = nullptr;
    QPushButton* Command34 = nullptr;
    QPushButton* Command35 = nullptr;

    // Media button k (1..30): Command4..Command23 are 1..20, Command26..Command35 are 21..30.
    QPushButton* mediaButton(int k) const;

    // --- Window properties ---
    double p_totalBytes = 0;
    std::vector<std::pair<std::string, std::string>> p_errMsg;
    int64_t LaatsteText = 0;
    int64_t Large = 0;
    std::unique_ptr<QFile> tb; // the stream a download is written through, opened and closed by its user
    std::string C24;
    int64_t Vorigfoto = 0;
    int64_t PDF = 0;
    bool StartM = false;
    bool internet = false;
    bool DPh = false;
    std::string PrintText;
    int64_t Untitled = 0;
    int64_t C3 = 0;
    std::string uitspraken;
    bool uitspr = false;
    int64_t rec2 = 0;

    // --- Frame values the program reads and sets. Height and width are those of the
    // content area below the menubar; top and left are the content's screen position. ---
    int64_t windowHeight() const;
    void setWindowHeight(int64_t height);
    int64_t windowWidth() const;
    void setWindowWidth(int64_t width);
    int64_t windowTop() const;
    void setWindowTop(int64_t top);
    int64_t windowLeft() const;
    void setWindowLeft(int64_t left);
    int64_t minimumWindowHeight() const { return 620; }
    int64_t minimumWindowWidth() const { return 1044; }
    int64_t maximumWindowWidth() const { return 1400; }
    int64_t maximumWindowHeight() const { return m_maximumHeight; }
    void setMaximumWindowHeight(int64_t height);

    // --- Control event handlers ---
    bool ListBox1_CellClick(ListBox* list, int64_t row, int64_t column, int64_t x, int64_t y);
    void ListBox1_MouseEnter(ListBox* list);
    void Command1_Action(QPushButton* button);
    void Command2_Action(QPushButton* button);
    void Command3_Action(QPushButton* button);
    void Command4_Action(QPushButton* button);
    void Command5_Action(QPushButton* button);
    void Command7_Action(QPushButton* button);
    void Command8_Action(QPushButton* button);
    void Command9_Action(QPushButton* button);
    void Command10_Action(QPushButton* button);
    void Command11_Action(QPushButton* button);
    void Command12_Action(QPushButton* button);
    void Command13_Action(QPushButton* button);
    bool EditField1_KeyDown(EditField* field, const std::string& key);
    bool EditField1_MouseDown(EditField* field, int64_t x, int64_t y);
    bool Listbox2_CellClick(ListBox* list, int64_t row, int64_t column, int64_t x, int64_t y);
    void Listbox2_MouseEnter(ListBox* list);
    void Command6_Action(QPushButton* button);
    void Timer1_Action(QTimer* timer);
    void Command14_Action(QPushButton* button);
    void Command15_Action(QPushButton* button);
    void Command16_Action(QPushButton* button);
    void Command17_Action(QPushButton* button);
    void Command18_Action(QPushButton* button);
    void Command19_Action(QPushButton* button);
    void Command20_Action(QPushButton* button);
    void Command21_Action(QPushButton* button);
    void Command22_Action(QPushButton* button);
    void Command23_Action(QPushButton* button);
    void CommandStat_Action(QPushButton* button);
    void Command24_Action(QPushButton* button);
    void PushButton1_Action(QPushButton* button);
    void Timer2_Action(QTimer* timer);
    void PushButton2_Action(QPushButton* button);
    bool Listbox3_CellClick(ListBox* list, int64_t row, int64_t column, int64_t x, int64_t y);
    void Listbox3_MouseEnter(ListBox* list);
    void Timer3_Run(QTimer* timer);
    void Command25_Action(QPushButton* button);
    void PushVer_Pressed(QPushButton* button);
    void Command26_Action(QPushButton* button);
    void Command27_Action(QPushButton* button);
    void Command28_Action(QPushButton* button);
    void Command29_Action(QPushButton* button);
    void Command30_Action(QPushButton* button);
    void Command31_Action(QPushButton* button);
    void Command32_Action(QPushButton* button);
    void Command33_Action(QPushButton* button);
    void Command34_Action(QPushButton* button);
    void Command35_Action(QPushButton* button);

    // --- The 34 menu items, found by name in the window's menubar ---
    QAction* menuItem(const std::string& name) const;
    QAction* MenuHelp() const { return menuItem("MenuHelp"); }
    QAction* HelpOver() const { return menuItem("HelpOver"); }
    QAction* HelpReset() const { return menuItem("HelpReset"); }
    QAction* HelpExtra() const { return menuItem("HelpExtra"); }
    QAction* HelpSite() const { return menuItem("HelpSite"); }
    QAction* HelpInfo() const { return menuItem("HelpInfo"); }
    QAction* HelpIns() const { return menuItem("HelpIns"); }
    QAction* MenuTaal() const { return menuItem("MenuTaal"); }
    QAction* TaalDutch() const { return menuItem("TaalDutch"); }
    QAction* TaalEnglish() const { return menuItem("TaalEnglish"); }
    QAction* Printer() const { return menuItem("Printer"); }
    QAction* PrintAllMmbrs() const { return menuItem("PrintAllMmbrs"); }
    QAction* PrSelMembrs() const { return menuItem("PrSelMembrs"); }
    QAction* PrintIndex() const { return menuItem("PrintIndex"); }
    QAction* PhotoDown() const { return menuItem("PhotoDown"); }
    QAction* MenuView() const { return menuItem("MenuView"); }
    QAction* ViewBirth() const { return menuItem("ViewBirth"); }
    QAction* ViewCal() const { return menuItem("ViewCal"); }
    QAction* ViewStat() const { return menuItem("ViewStat"); }
    QAction* ViewAncestryList() const { return menuItem("ViewAncestryList"); }
    QAction* ViewPedK() const { return menuItem("ViewPedK"); }
    QAction* ViewPedO() const { return menuItem("ViewPedO"); }
    QAction* ViewMoLin() const { return menuItem("ViewMoLin"); }
    QAction* ViewFaLin() const { return menuItem("ViewFaLin"); }
    QAction* ViewDefault() const { return menuItem("ViewDefault"); }
    QAction* MenuIndex() const { return menuItem("MenuIndex"); }
    QAction* IndexZavek() const { return menuItem("IndexZavek"); }
    QAction* DocuInd() const { return menuItem("DocuInd"); }
    QAction* GraveSInd() const { return menuItem("GraveSInd"); }
    QAction* PhotoInd() const { return menuItem("PhotoInd"); }
    // The Index menu's Total item; IndexTotal() is the method that builds the index.
    QAction* IndexTotalItem() const { return menuItem("IndexTotal"); }
    QAction* IndexNormal() const { return menuItem("IndexNormal"); }
    QAction* MenuFile() const { return menuItem("MenuFile"); }
    QAction* FileQuit() const { return menuItem("FileQuit"); }

    // --- Window events ---
    bool Event_KeyDown(const std::string& key);
    void Event_EnableMenuItems();
    void Event_Open();
    // Start-up work the first frame does not need: it runs, in the order asked, once the window is on screen.
    void afterFirstFrame(std::function<void()> step);
    void Event_Close();
    void Event_Maximize();

    // --- Menu handlers: true when the command counts as handled ---
    bool _ViewFaLin_Action();
    bool _ViewMoLin_Action();
    bool _ViewDefault_Action();
    bool _IndexNormal_Action();
    bool _IndexTotal_Action();
    bool _PrSelMembrs_Action();
    bool _PrintAllMmbrs_Action();
    bool _PrintIndex_Action();
    bool _FileQuit_Action();
    bool _ViewPedO_Action();
    bool _PhotoInd_Action();
    bool _HelpInfo_Action();
    bool _ViewStat_Action();
    bool _GraveSInd_Action();
    bool _ViewCal_Action();
    bool _TaalDutch_Action();
    bool _TaalEnglish_Action();
    bool _DocuInd_Action();
    bool _HelpSite_Action();
    bool _HelpExtra_Action();
    bool _HelpOver_Action();
    bool _HelpReset_Action();
    bool _IndexZavek_Action();
    bool _PhotoDown_Action();
    bool _HelpIns_Action();
    bool _ViewPedK_Action();
    bool _ViewBirth_Action();
    bool _ViewAncestryList_Action();

    // The blocks of the action running (a lineage, Print All) share it: each reference list is read once
    // for the whole action, and a print job's lines are counted. Lijsten reads alone when none is set.
    DetailAction* detailAction = nullptr;

    // --- Methods ---
    void IndexTotal();
    void Lijsten(PrintPage* g);
    void ShowPV();
    void StopVideo();
    void ShowParents();
    void PrintHoofd(PrintPage* g);
    void Remember();
    void ButtonsWeg();
    void ButtonColor();
    void KalvPhoto();
    void Find();
    void UpdateNow();
    void GraveDocIndex();
    void CleanLeft();
    void Days();
    void SelectFoto();
    void PrintSel(PrintPage* g);
    void Statistics();
    void StatBack();
    void Sound2();
    void SelTaal();
    void Index();
    void fototestnw(int64_t n);
    void Com3Show();
    void StopNew();
    void omweg();

    // --- Menu dispatch ---
    // One refresh of the menus: auto-enabled commands on, the others off, then Event_EnableMenuItems.
    // It runs before a menu opens and before a shortcut is acted on.
    void refreshMenus();
    // The name of the handler bound to an item ("_ViewFaLin_Action"), empty when none.
    std::string menuHandlerName(const std::string& itemName) const;
    // Runs the handler bound to an item, as choosing it does; false when none is bound.
    bool runMenuHandler(const std::string& itemName);
    // Replaces the handler bound to an item (tests watch the dispatch this way).
    void setMenuHandler(const std::string& itemName, std::function<bool()> handler);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MenuBinding {
        std::string handlerName;
        std::function<bool()> handler;
    };
    void bindMenuHandler(const char* itemName, const char* handlerName, bool (Window1::*handler)());
    template <class W> W* designed(int row, W* widget);
    QPushButton* button(int row, void (Window1::*handler)(QPushButton*));
    QTimer* timer(int row);
    int menubarHeight() const;
    void placeControls();
    void applyTabOrder();
    // Stops media, saves and asks to quit, once per run of the program.
    void shutDown();
    // True, after saying why, while a secondary window must not close with this one.
    bool closeRefused() const;
    bool writeSettings();

    QWidget* m_content = nullptr;
    // Each control widget with its row in the design table, for placing it when the window is resized.
    std::vector<std::pair<int, QWidget*>> m_widgets;
    Menu* m_menu = nullptr;
    std::map<std::string, MenuBinding> m_menuHandlers;
    int64_t m_maximumHeight = 1100;
    bool m_shutDown = false;

    static QPointer<Window1>& live();
};

} // namespace kalv

// The host's dialog manager, as far as the add-on uses it: a modeless palette
// with a native window, an icon button, and the observers through which the
// palette hears of its panel's and button's events. The host (or a test) acts
// as the user through DG::User.
#pragma once
#include "GS/Guid.hpp"
#include "GS/Types.hpp"
#include "GS/UniString.hpp"
#include "Win/WinTypes.hpp"

#include <vector>

namespace DG {

struct TOLVANE_PLATFORM_API Point {
    Point(short x = 0, short y = 0) : x(x), y(y) {}
    short x;
    short y;
};

// A rectangle from its left, top, right and bottom.
struct TOLVANE_PLATFORM_API Rect {
    Rect(short left = 0, short top = 0, short right = 0, short bottom = 0)
        : left(left), top(top), right(right), bottom(bottom) {}
    short GetWidth() const { return static_cast<short>(right - left); }
    short GetHeight() const { return static_cast<short>(bottom - top); }
    bool operator==(const Rect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    short left, top, right, bottom;
};

// An icon of a resource module.
struct TOLVANE_PLATFORM_API Icon {
    Icon(Int32 module = 0, Int32 resourceId = 0) : module(module), resourceId(resourceId) {}
    Int32 module;
    Int32 resourceId;
};

class Panel;
class Button;

struct PanelOpenEvent { Panel* source; };
struct PanelCloseEvent { Panel* source; };
struct PanelCloseRequestEvent { Panel* source; };
struct PanelIdleEvent { Panel* source; };
struct ButtonClickEvent { Button* source; };

class TOLVANE_PLATFORM_API PanelObserver {
public:
    virtual ~PanelObserver();
    virtual void PanelOpened(const PanelOpenEvent& ev);
    virtual void PanelClosed(const PanelCloseEvent& ev);
    virtual void PanelCloseRequested(const PanelCloseRequestEvent& ev, bool* accepted);
    virtual void PanelIdle(const PanelIdleEvent& ev);
};

class TOLVANE_PLATFORM_API ButtonItemObserver {
public:
    virtual ~ButtonItemObserver();
    virtual void ButtonClicked(const ButtonClickEvent& ev);
};

class TOLVANE_PLATFORM_API Panel {
public:
    virtual ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    void Attach(PanelObserver& observer);
    void Detach(PanelObserver& observer);

    void SetTitle(const GS::UniString& text) { title = text; }
    const GS::UniString& GetTitle() const { return title; }

    void EnableItems();
    void DisableItems();
    void ShowItems();
    void HideItems();
    bool AreItemsEnabled() const { return itemsEnabled; }
    const std::vector<Button*>& Items() const { return items; }

protected:
    Panel() = default;
    friend class Button;
    friend struct User;
    std::vector<PanelObserver*> observers;
    std::vector<Button*> items;
    GS::UniString title;
    bool itemsEnabled = true;
};

class TOLVANE_PLATFORM_API Dialog : public Panel {
public:
    ~Dialog() override;
    // The dialog's native window, made with the dialog.
    HWND GetWindow() const { return window; }
    // fixPoint 1: the top left corner stays; keepOld: whether the old size is kept.
    void SetClientRect(const Rect& rect, short fixPoint = 1, bool keepOld = false);
    Rect GetClientRect() const { return clientRect; }

protected:
    explicit Dialog(const Rect& rect);
    HWND window = nullptr;
    Rect clientRect;
};

class TOLVANE_PLATFORM_API ModelessBase : public Dialog {
public:
    ~ModelessBase() override;
    void BeginEventProcessing();
    void Show(short refDialog = -32768);
    void Hide();
    bool IsVisible() const { return visible; }
    bool IsProcessingEvents() const { return processing; }

protected:
    explicit ModelessBase(const Rect& rect) : Dialog(rect) {}
    bool visible = false;
    bool processing = false;
};

class TOLVANE_PLATFORM_API Palette : public ModelessBase {
public:
    enum GrowType : short { NoGrow = 0 };
    enum CloseType : short { NoClose = 0, Close = 4 };
    enum CaptionType : short { TopCaption = 0 };
    enum FrameType : short { NormalFrame = 0 };
    Palette(const Point& position, short width, short height, const GS::Guid& dialogGuid, short growType,
            short closeType, short captionType, short frameType, UInt32 specialFeatures);
    ~Palette() override;
    const GS::Guid& GetGuid() const { return guid; }

private:
    GS::Guid guid;
};

class TOLVANE_PLATFORM_API Button {
public:
    enum ButtonType : short { NormalButton = 0 };
    enum ButtonFrameType : short { NormalButtonFrame = 0 };
    Button(Panel& panel, const Rect& rect, short buttonType = 0, short frameType = 0);
    ~Button();
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    void Attach(ButtonItemObserver& observer);
    void Detach(ButtonItemObserver& observer);
    void SetIcon(const Icon& value) { icon = value; }
    const Icon& GetIcon() const { return icon; }
    const Rect& GetRect() const { return rect; }
    Panel* GetPanel() const { return panel; }

private:
    friend struct User;
    Panel* panel;
    Rect rect;
    Icon icon;
    std::vector<ButtonItemObserver*> observers;
};

// What the user does with the dialog manager's windows (the host runner and tests).
struct TOLVANE_PLATFORM_API User {
    // The palettes alive now, in order of creation.
    static std::vector<Palette*> Palettes();
    // Clicks the button, as the user can only when its palette is shown and its items enabled.
    static bool Click(Button& button);
    // The palette's close box: observers are asked; a palette that accepts is hidden.
    static bool RequestClose(Palette& palette);
};

}  // namespace DG

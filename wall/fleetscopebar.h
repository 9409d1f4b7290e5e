#pragma once

#include <QString>
#include <QWidget>

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;
class QVBoxLayout;

// The bar above the device wall. It tells which phones an action touches (the device list's
// group and filter, the ticked phones and how many of them are reachable, the wall's cards and
// its selection) and offers the wall's batch buttons, the small-window-control switch, the card
// orientation and the card size. It holds no logic beyond its texts and layout: it emits
// requests, and the main window pushes the numbers in. Narrow bars shorten their texts (below
// kCompactWidthPx) and put the canvas controls on a second row (below kOneRowWidthPx). Where a
// language's texts need more room than the width rules give, the scope labels move to the
// second row, and then the buttons, and at last the scope, take their short texts, so that no
// text is ever cut. The
// drag-to-sort hint shows once in the bar's life, for kSortHintPeriodMs, on a bar at least
// kMediumWidthPx wide. GUI thread.
class FleetScopeBar : public QWidget
{
    Q_OBJECT

public:
    enum LayoutMode { Compact, Medium, Wide };

    static constexpr int kCompactWidthPx = 820; // narrower: compact
    static constexpr int kMediumWidthPx = 1100; // narrower: medium; from here the hint may show
    static constexpr int kOneRowWidthPx = 1300; // narrower: two rows
    static constexpr int kOneRowHeightPx = 44;
    static constexpr int kTwoRowHeightPx = 82;
    static constexpr int kSortHintPeriodMs = 6000;
    static constexpr int kMinCardSize = 84;
    static constexpr int kMaxCardSize = 260;
    static constexpr int kDefaultCardSize = 190;
    static constexpr int kSliderWidthPx = 128;
    static constexpr int kCompactSliderWidthPx = 64;
    static constexpr int kChipMaxWidthPx = 150;
    static constexpr int kCompactChipMaxWidthPx = 110;

    explicit FleetScopeBar(QWidget *parent = nullptr);
    ~FleetScopeBar() override;

    // The device list's scope: group ("全部设备" and an empty text count as "全部"), connection
    // filter, search text, ticked phones, how many of them have a session and how many not, and
    // whether every selectable row is ticked. Negative counts count as 0.
    void setScope(const QString &group, const QString &filter, const QString &search,
                  int listTicked, int executable, int unavailable, bool allTicked);
    // Enables the batch buttons: select all and invert with cards to select, start with
    // startable phones in the selection, stop with stoppable ones.
    void setCanvasActionCounts(int selectable, int startable, int stoppable);
    // The wall's card count, its count text and the card size (clamped to the slider's range;
    // the slider follows without emitting canvasSizeChanged).
    void setCanvasInfo(int cardCount, const QString &modeText, int cardSize);
    // Checks the orientation segment without emitting anything.
    void setHorizontal(bool horizontal);
    // Checks the small-window-control button; emits smallWindowControlToggled when it changes.
    void setSmallWindowControlChecked(bool on);
    // Allows or forbids the drag-to-sort hint.
    void setSortHintEnabled(bool on);
    // The hint's period; takes effect when the period starts.
    void setSortHintPeriodMs(int ms);
    // The responsive layout for the bar's width.
    void updateLayout();

    bool isHorizontal() const { return m_horizontal; }
    bool isSortHintEnabled() const { return m_sortHintEnabled; }
    LayoutMode layoutMode() const { return m_mode; }
    bool isTwoRows() const { return m_twoRows; }
    // Whether the scope labels sit on the second row, their language's texts being too wide.
    bool areLabelsBelow() const { return m_labelsBelow; }
    int cardSize() const { return m_cardSize; }
    int cardCount() const { return m_cardCount; }

    // The shown name of a group or filter: "全部" and "未分组" translated, others as they are.
    static QString displayName(const QString &name);

Q_SIGNALS:
    void startCastingRequested();
    void stopCastingRequested();
    void smallWindowControlToggled(bool enabled);
    void selectAllRequested();
    void invertSelectionRequested();
    void clearSelectionRequested();
    // A click on the orientation segment that is not checked yet.
    void horizontalRequested(bool horizontal);
    void canvasSizeChanged(int value);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QToolButton *makeButton(const char *name, const QString &text, const QString &accessible);
    QPushButton *makeSegment(const char *name, const char *position, const QString &text);
    void buildCanvasControls();
    // How much the bar gives up to fit its width, from none to all.
    struct Look
    {
        bool shortButtons = false;
        bool compactScope = false;
        bool labelsBelow = false;
        // Without the ready count (the unavailable one stays) and with the narrow slider.
        bool tight = false;
    };
    void applyLook(const Look &look, bool twoRows);
    bool rowsFit() const;
    // The last resort where no look fits: the group label, whose tool tip keeps the whole
    // text, is elided by what its row lacks, and then the search chip leaves.
    void elideScopeToFit();
    int scopeRowExcess() const;
    void placeRows(bool twoRows, bool labelsBelow);
    void updateSortHint(int width);
    void updateFilterChip();
    void updateAccessibleDescription();
    QString groupFullText() const;
    QString groupCompactText() const;
    static void setPolishedProperty(QWidget *widget, const char *name, bool value);

    QVBoxLayout *m_outer = nullptr;
    QHBoxLayout *m_actions = nullptr;
    QHBoxLayout *m_secondRow = nullptr;
    QWidget *m_scopeInfo = nullptr;
    QHBoxLayout *m_scopeLayout = nullptr;
    QToolButton *m_start = nullptr;
    QToolButton *m_stop = nullptr;
    QToolButton *m_smallWindow = nullptr;
    QFrame *m_separator = nullptr;
    QToolButton *m_selectAll = nullptr;
    QToolButton *m_invert = nullptr;
    QToolButton *m_clear = nullptr;
    QLabel *m_primary = nullptr;
    QLabel *m_filterChip = nullptr;
    QLabel *m_selectedBadge = nullptr;
    QLabel *m_executable = nullptr;
    QLabel *m_unavailable = nullptr;
    QWidget *m_canvasControls = nullptr;
    QPushButton *m_portrait = nullptr;
    QPushButton *m_landscape = nullptr;
    QLabel *m_modeLabel = nullptr;
    QLabel *m_sortHint = nullptr;
    QSlider *m_sizeSlider = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QTimer *m_sortHintTimer = nullptr;

    QString m_group;
    QString m_filter;
    QString m_search;
    QString m_filterChipText;
    QString m_modeText;
    int m_listTicked = 0;
    bool m_allTicked = false;
    int m_executableCount = 0;
    int m_unavailableCount = 0;
    int m_cardCount = 0;
    int m_cardSize = kDefaultCardSize;
    int m_selectable = 0;
    int m_stoppable = 0;
    bool m_horizontal = false;
    bool m_smallWindowChecked = false;
    bool m_sortHintEnabled = false;
    bool m_sortHintStarted = false;
    bool m_sortHintExpired = false;
    bool m_twoRows = false;
    bool m_labelsBelow = false;
    LayoutMode m_mode = Medium;
};

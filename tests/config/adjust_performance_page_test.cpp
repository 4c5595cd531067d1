// The adjust performance page on the headless screen: the sensitivity sliders' values land in
// the active profile within each model's range and step, separate X and Y keeps the values a
// user expects, acceleration and the polling rate, the DPI stages popup with its limits, and
// the surface calibration popup's lift-off choices. The last test writes a change to an
// emulated mouse and reads it back as a restarted configurator would.
#include "main_window_fixture.h"

#include "config/adjust_performance_page.h"
#include "config/corvantis_refresh_dpi_stages_popup.h"
#include "config/corvantis_refresh_surface_calibration_popup.h"
#include "config/performance_item_ids.h"
#include "device/mouse.h"
#include "device/mouse_model_table.h"
#include "model/i_mouse_profile.h"
#include "platform/core/message_queue.h"
#include "service/local_objects.h"
#include "skin/bitmap_btn.h"
#include "skin/dpi_stage_window.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"
#include "skin/slider_messages.h"
#include "skin/text_item.h"

#include <bit>
#include <functional>

namespace config_test {
namespace {

using namespace performance_items;

// Chooses which tCorvantisModel UseModel builds.
enum class Model { Refresh, Legacy };

// Per model: the product number NewDevice gets, the top DPI the sliders and stages are expected to
// stop at, and the DPI the fifth stage shows when the popup adds it.
struct ModelLimits {
    Model model;
    uint32_t product;
    uint32_t maxDPI;
    uint32_t stage5Default;
};
// The two tops differ, so a value of 7000 on the combined slider is expected to land on 6400 for
// Refresh and on 5600 for Legacy.
constexpr ModelLimits kModels[] = {
    {Model::Refresh, kProductRefresh, 6400, 6400},
    {Model::Legacy, kProductLegacy, 5600, 5600},
};

// A click on one of a popup's items as the button reports it: a check box flips first.
void Press(CGUIPanel& popup, int id) {
    // ASSERT_NE returns only from Press, so a missing item fails the test, which still runs on.
    CGUIItem* item = popup.Items().FindById(id);
    ASSERT_NE(item, nullptr) << "item " << id;
    // The box is flipped before the command goes out, so the popup reads the new state in its
    // handler, as it would after a real click.
    if (auto* button = dynamic_cast<CBitmapBtn*>(item); button && button->IsCheckBox())
        button->ToggleByClick();
    // The command carries the id in the low word, BN_CLICKED in the high word and the button's
    // window as lParam, as a button sends it.
    popup.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(id), BN_CLICKED),
                      reinterpret_cast<LPARAM>(item->Window()));
}

// A DPI stages popup that runs a script as soon as it opens, inside its own modal run.
class ScriptedStagesPopup : public CCorvantisRefreshDPIStagesPopup {
public:
    using Script = std::function<void(ScriptedStagesPopup&)>;
    ScriptedStagesPopup(CWnd& parent, const std::u16string& skin, DPIStagesRecord& record, Script script)
        : CCorvantisRefreshDPIStagesPopup(&parent, skin, record), m_script(std::move(script)) {}
    // The base OnInitDialog runs first so the items exist and show the record before the script
    // presses them; the script's last press, on OK or Cancel, gives the result that the runner's
    // DoModal() == IDOK check then sees.
    bool OnInitDialog() override {
        CCorvantisRefreshDPIStagesPopup::OnInitDialog();
        m_script(*this);
        return true;
    }

private:
    Script m_script;
};

// The same pattern for the surface calibration popup; low and high go unchanged to its base.
class ScriptedCalibrationPopup : public CCorvantisRefreshSurfaceCalibrationPopup {
public:
    using Script = std::function<void(ScriptedCalibrationPopup&)>;
    ScriptedCalibrationPopup(CWnd& parent, SurfaceCalibrationRecord& record, uint32_t low, uint32_t high,
                             Script script)
        : CCorvantisRefreshSurfaceCalibrationPopup(&parent, record, low, high), m_script(std::move(script)) {}
    bool OnInitDialog() override {
        CCorvantisRefreshSurfaceCalibrationPopup::OnInitDialog();
        m_script(*this);
        return true;
    }

private:
    Script m_script;
};

class AdjustPerformanceTest : public MainWindowTest {
protected:
    // Each test gets the slider pictures, and the Refresh page and stages popup files under Legacy
    // names, so the legacy model finds the same item ids.
    void SetUp() override {
        MainWindowTest::SetUp();
        WritePicture("perf_track.png", 120, 24, RGB(0x3A, 0x3A, 0x3A));
        WritePicture("perf_thumb.png", 12, 24, RGB(0x6F, 0xE8, 0xED));
        WritePicture("perf_vtrack.png", 24, 120, RGB(0x3A, 0x3A, 0x3A));
        WritePicture("perf_vthumb.png", 24, 12, RGB(0x6F, 0xE8, 0xED));
        // The legacy model's files hold the same items.
        const auto xml = m_folder.Path("xml");
        // copy_file with default options throws if the Legacy file already exists.
        std::filesystem::copy_file(xml / "AdjustPerformance_Refresh.xml",
                                   xml / "AdjustPerformance_Legacy.xml");
        std::filesystem::copy_file(xml / "DPIStagesPopup_Refresh.xml", xml / "DPIStagesPopup_Legacy.xml");
    }

    // The operations that act on the active profile are reached through the interface.
    IMouseConfig& Cfg() { return *m_config; }

    // A configuration of the model with one profile, as the mouse would describe itself.
    void UseModel(Model model) {
        // A new configuration on each call, so each loop case starts from fresh values instead of
        // the previous case's.
        m_config = std::make_unique<CCorvantisRefreshConfig>(
            model == Model::Refresh ? tCorvantisModel::Refresh : tCorvantisModel::Legacy,
            plat::Utf8ToUtf16(m_folder.Path("save").string() + "/"));
        m_config->CreateProfile(u"Gaming");
        Cfg().SetActiveProfile(Cfg().GetProfile(0));
        // These ranges are what the tests clamp against: acceleration 99 is expected to become 10,
        // and the three rates become the three rate buttons.
        m_config->SetAccelerationRange(0, 10);
        m_config->SetPollingRates({1000, 500, 125});
    }

    // Opens the window with the page plugged in and shows the page.
    void OpenPage(IGenDevice* device) {
        // The warning runner only records each warning's skin and answers with m_warningAnswer, so
        // no warning dialog blocks the test.
        m_holder = device;
        m_window = std::make_unique<CCorvantisRefreshAppDlg>(Args(), Shell());
        m_window->SetWarningRunner([this](plat::CWnd&, const std::u16string& skin) {
            m_warnings.push_back(skin);
            return m_warningAnswer;
        });
        // The page is adopted before Create so it is built with the window; Pump lets the creation
        // messages run before the tab click shows it.
        auto page = std::make_unique<CAdjustPerformancePage>(*m_window);
        m_page = page.get();
        m_window->AdoptPage(PageSlot::AdjustPerformance, std::move(page));
        ASSERT_TRUE(m_window->Create(kTemplateMainWindow, nullptr));
        Pump();
        Click(frame_items::kTabAdjustPerformance);
    }
    void OpenPage(const ModelLimits& model) {
        UseModel(model.model);
        OpenPage(&NewDevice(model.product));
    }

    CGUIItems& PageItems() { return m_window->PageItems(PageSlot::AdjustPerformance); }
    // Far enough apart that two clicks on one item are not a double click.
    void ClickOnPage(int id) {
        // Advances the clock before each click, so clicking the same toggle twice counts as two
        // clicks.
        Advance(1000);
        Click(id, &PageItems());
    }
    // A thumb's notification as its track relays it to the window.
    void Slide(int thumbId, int value, UINT message = WM_SLIDER_CHANGING) {
        // The value goes in wParam and the thumb id in lParam; PostMessage only queues it, so Pump
        // must run before the test reads the result.
        m_window->PostMessage(message, static_cast<WPARAM>(value), thumbId);
        Pump();
    }
    std::u16string TextOf(int id) {
        const auto* text = PageItems().Find<CTextItem>(id, GUI_TEXTITEM);
        // A missing item yields "(none)", so a comparison fails with a readable value instead of a
        // null dereference.
        return text ? text->GetText() : u"(none)";
    }
    bool Checked(int id) {
        const auto* button = PageItems().Find<CBitmapBtn>(id, GUI_BUTTON);
        return button && button->GetCheck();
    }

    CAdjustPerformancePage* m_page{nullptr};
};

TEST_F(AdjustPerformanceTest, SliderValuesLandInTheProfileWithinTheModelsRangeAndStep) {
    struct Case {
        const char* what;
        const ModelLimits& model;
        int thumb;
        int value;
        uint32_t (IMouseConfig::*get)(IMouseProfile*) const;
        uint32_t stored;
    };
    // Traced: 3250 lies midway between steps and is expected to become 3300; 40 rises to the
    // bottom of 100; 1234 goes to 1200; 5555 on Legacy goes to 5600, its top.
    const Case cases[] = {
        {"combined, between steps", kModels[0], kThumbXY, 3250, &IMouseConfig::GetSensitivityDPI, 3300},
        {"combined above the refresh top", kModels[0], kThumbXY, 7000, &IMouseConfig::GetSensitivityDPI,
         6400},
        {"combined above the legacy top", kModels[1], kThumbXY, 7000, &IMouseConfig::GetSensitivityDPI, 5600},
        {"combined below the bottom", kModels[1], kThumbXY, 40, &IMouseConfig::GetSensitivityDPI, 100},
        {"X", kModels[0], kThumbX, 1234, &IMouseConfig::GetSensitivityDPIX, 1200},
        {"Y on the legacy model", kModels[1], kThumbY, 5555, &IMouseConfig::GetSensitivityDPIY, 5600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenPage(c.model);
        // Each case opens a new window, so Apply starts disabled and a single slide must enable
        // it.
        ASSERT_FALSE(ApplyEnabled());
        Slide(c.thumb, c.value);
        EXPECT_EQ((Cfg().*c.get)(nullptr), c.stored);
        EXPECT_TRUE(ApplyEnabled());
        // Destroying the window and pumping lets its closing messages run before the next case
        // opens another.
        m_window.reset();
        Pump();
    }
}

TEST_F(AdjustPerformanceTest, TheValueTextsFollowTheSlidersOfTheMode) {
    OpenPage(kModels[0]);
    // A committed value also updates the value text; after separate axes are turned on, the first
    // text shows X and the second shows Y.
    Slide(kThumbXY, 2400, WM_SLIDER_COMMITTED);
    EXPECT_EQ(TextOf(kTextDpiValue1), u"2400");
    ClickOnPage(kEnableXY);
    Slide(kThumbX, 900);
    Slide(kThumbY, 1700);
    EXPECT_EQ(TextOf(kTextDpiValue1), u"900");
    EXPECT_EQ(TextOf(kTextDpiValue2), u"1700");
    Screenshot("config-adjust-performance-separate.png");
}

TEST_F(AdjustPerformanceTest, SwitchingSeparateAxesCopiesTheValuesAndSwapsTheSliders) {
    struct Case {
        const char* what;
        bool separate;
        uint32_t combined, x, y;
        uint32_t combinedAfter, xAfter, yAfter;
    };
    // Turning on copies the combined 1800 into X and Y; turning off copies X's 800 into the
    // combined value and leaves Y at 1600.
    const Case cases[] = {
        {"on: X and Y take the combined value", false, 1800, 400, 500, 1800, 1800, 1800},
        {"off: the combined value takes X", true, 3000, 800, 1600, 800, 800, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseModel(Model::Refresh);
        Cfg().SetSensitivitySeparateAxes(c.separate);
        Cfg().SetSensitivityDPI(c.combined);
        Cfg().SetSensitivityDPIX(c.x);
        Cfg().SetSensitivityDPIY(c.y);
        OpenPage(&NewDevice());
        // Before the click only the slider of the stored mode shows: the combined one unless the
        // axes are separate.
        EXPECT_EQ(Visible(PageItems(), kSliderXY), !c.separate);
        ClickOnPage(kEnableXY);
        EXPECT_EQ(Cfg().GetSensitivitySeparateAxes(), !c.separate);
        EXPECT_EQ(Cfg().GetSensitivityDPI(), c.combinedAfter);
        EXPECT_EQ(Cfg().GetSensitivityDPIX(), c.xAfter);
        EXPECT_EQ(Cfg().GetSensitivityDPIY(), c.yAfter);
        // After the click the separate-axis items show exactly when separate is now on, and the
        // combined items exactly when it is now off.
        for (int id : {kSliderX, kSliderY, kTextHeadingX, kTextHeadingY, kSensWindow2, kTextDpiValue2})
            EXPECT_EQ(Visible(PageItems(), id), !c.separate) << "item " << id;
        for (int id : {kSliderXY, kTextDpi1})
            EXPECT_EQ(Visible(PageItems(), id), c.separate) << "item " << id;
        EXPECT_TRUE(ApplyEnabled());
        m_window.reset();
        Pump();
    }
}

TEST_F(AdjustPerformanceTest, AnotherPageShownKeepsTheSliderOfTheModeHidden) {
    UseModel(Model::Refresh);
    Cfg().SetSensitivitySeparateAxes(true);
    OpenPage(&NewDevice());
    // Leaving the page hides its sliders; on return only the slider of the stored mode (X, since
    // the axes are separate) shows again, not the combined one.
    Click(frame_items::kTabAssignButtons);
    EXPECT_FALSE(Visible(PageItems(), kSliderX));
    Click(frame_items::kTabAdjustPerformance);
    EXPECT_TRUE(Visible(PageItems(), kSliderX));
    EXPECT_FALSE(Visible(PageItems(), kSliderXY));
}

TEST_F(AdjustPerformanceTest, AccelerationOffAndOnKeepsTheLevelAndTheSliderStaysInItsRange) {
    OpenPage(kModels[0]);
    Slide(kThumbAccel, 7, WM_SLIDER_COMMITTED);
    EXPECT_EQ(Cfg().GetAcceleration(), 7u);
    ClickOnPage(kEnableAcceleration);
    // The starting on/off state is not assumed; the test reads it after the first click and checks
    // that the second click flips it while the level stays 7.
    const bool firstState = Cfg().GetAccelerationOn();
    EXPECT_EQ(Visible(PageItems(), kSliderAccel), firstState);
    EXPECT_EQ(Visible(PageItems(), kSliderAccelDisabled), !firstState);
    ClickOnPage(kEnableAcceleration);
    EXPECT_NE(Cfg().GetAccelerationOn(), firstState);
    EXPECT_EQ(Cfg().GetAcceleration(), 7u);
    // 99 is above the range set by SetAccelerationRange(0, 10), so 10 is expected.
    Slide(kThumbAccel, 99);
    EXPECT_EQ(Cfg().GetAcceleration(), 10u);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(AdjustPerformanceTest, RateButtonsNameTheirRatesAndSelectTheirIndex) {
    OpenPage(kModels[0]);
    // The captions take the listed rates from the last; the clicks select from the first.
    const struct {
        int button;
        std::u16string caption;
        tPollingRate rate;
    } cases[] = {{kRate1, u"125Hz", 0}, {kRate2, u"500Hz", 1}, {kRate3, u"1000Hz", 2}};
    for (const auto& c : cases) {
        const auto* button = PageItems().Find<CBitmapBtn>(c.button, GUI_BUTTON);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Caption(), c.caption);
        ClickOnPage(c.button);
        EXPECT_EQ(Cfg().GetPollingRate(), c.rate);
        // Each click must leave only its own button checked, so the three act as one group.
        for (const auto& other : cases)
            EXPECT_EQ(Checked(other.button), other.button == c.button);
    }
    // The OSD toggle is checked by flipping, whatever its starting value.
    const bool osd = Cfg().GetDPIOSD();
    ClickOnPage(kEnableDpiOsd);
    EXPECT_NE(Cfg().GetDPIOSD(), osd);
}

TEST_F(AdjustPerformanceTest, StagesPopupKeepsTheCountBetweenOneAndFiveAndTheValuesInTheModelsRange) {
    for (const ModelLimits& model : kModels) {
        SCOPED_TRACE(model.product);
        UseModel(model.model);
        // Four stages with the fourth active, so six decrements must stop at one stage and six
        // increments at five.
        Cfg().SetDPIStageCount(4);
        Cfg().SetActiveStage(3);
        OpenPage(&NewDevice(model.product));
        std::u16string openedSkin;
        int countAtOne = 0;
        int currentAtOne = -1;
        uint32_t stage5Shown = 0;
        // The runner replaces showing the popup; it records the skin and returns true only when
        // the scripted popup ended with IDOK.
        m_page->SetStagesRunner([&](CWnd& parent, const std::u16string& skin, DPIStagesRecord& record) {
            openedSkin = skin;
            ScriptedStagesPopup popup(parent, skin, record, [&](ScriptedStagesPopup& p) {
                for (int i = 0; i < 6; ++i)
                    Press(p, kStagesDec);
                countAtOne = p.Record().count;
                currentAtOne = p.Record().CurrentIndex();
                for (int i = 0; i < 6; ++i)
                    Press(p, kStagesInc);
                stage5Shown = p.Record().stages.at(4).dpi;
                // wParam 5 and the fifth stage window (kFirstStageWindow + 4) select the fifth
                // stage; the slider value 7000 is then expected to be clamped to the model's top.
                p.SendMessage(WM_DPISTAGE_CLICKED, 5, kFirstStageWindow + 4);
                p.SendMessage(WM_SLIDER_CHANGING, 7000, kPopupSliderXY);
                // Axes are split after the combined value is at the top, so Y keeps that top and
                // only X is committed as 1000.
                Press(p, kEnableXYPopup);
                p.SendMessage(WM_SLIDER_COMMITTED, 1000, kPopupSliderX);
                Press(p, kStagesOk);
            });
            return popup.DoModal() == IDOK;
        });
        ClickOnPage(kSensitivityStages);
        // The skin name follows the model, which is why SetUp copies the Legacy popup file.
        EXPECT_EQ(openedSkin, model.model == Model::Refresh ? u"DPIStagesPopup_Refresh.xml"
                                                            : u"DPIStagesPopup_Legacy.xml");
        EXPECT_EQ(countAtOne, 1);
        // At one stage the only stage, index 0, must be current.
        EXPECT_EQ(currentAtOne, 0) << "the last enabled stage becomes current";
        EXPECT_EQ(stage5Shown, model.stage5Default);
        EXPECT_EQ(Cfg().GetDPIStageCount(), 5u);
        // The active stage and GetStageDPI are numbered from 1 here, while the record's stages
        // vector is indexed from 0 (stages.at(4) is stage 5).
        EXPECT_EQ(Cfg().GetActiveStage(), 5);
        EXPECT_EQ(Cfg().GetStageDPI(5), model.maxDPI);
        EXPECT_EQ(Cfg().GetStageDPIY(5), model.maxDPI);
        EXPECT_EQ(Cfg().GetStageDPIX(5), 1000u);
        EXPECT_TRUE(Cfg().GetStageSeparateAxes(5));
        // Choosing the fifth stage with split axes also carries its split and its X of 1000 into
        // the page's own sensitivity.
        EXPECT_TRUE(Cfg().GetSensitivitySeparateAxes());
        EXPECT_EQ(Cfg().GetSensitivityDPIX(), 1000u);
        EXPECT_TRUE(ApplyEnabled());
        m_window.reset();
        Pump();
    }
}

TEST_F(AdjustPerformanceTest, StagesPopupShowsTheStagesAndCancelChangesNothing) {
    OpenPage(kModels[0]);
    // The count is set after the page opened, yet the popup shows two visible windows, so it reads
    // the configuration when it opens.
    Cfg().SetDPIStageCount(2);
    std::vector<std::u16string> shown;
    std::vector<bool> visible;
    m_page->SetStagesRunner([&](CWnd& parent, const std::u16string& skin, DPIStagesRecord& record) {
        ScriptedStagesPopup popup(parent, skin, record, [&](ScriptedStagesPopup& p) {
            for (int i = 0; i < 5; ++i) {
                const auto* window =
                    p.Items().Find<CDPIStageWindow>(kFirstStageWindow + i, GUI_DPISTAGEWINDOW);
                shown.push_back(window ? window->AreaText(u"DPI") : u"(none)");
                visible.push_back(window && (window->GetStyle() & WS_VISIBLE) != 0);
            }
            p.SendMessage(WM_SLIDER_CHANGING, 3000, kPopupSliderXY);
            // The slider moves before Cancel; the later checks show that neither stage 1, the
            // count nor the Apply state picks up that move.
            Press(p, kStagesCancel);
        });
        return popup.DoModal() == IDOK;
    });
    const uint32_t before = Cfg().GetStageDPI(1);
    ClickOnPage(kSensitivityStages);
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"800", u"1800", u"4000", u"5600", u"6400"}));
    EXPECT_EQ(visible, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(Cfg().GetStageDPI(1), before);
    EXPECT_EQ(Cfg().GetDPIStageCount(), 2u);
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(AdjustPerformanceTest, CalibrationPopupStoresTheLiftOffTheUserChose) {
    struct Case {
        const char* what;
        std::vector<int> clicks;
        float slider; // 0: not moved
        bool calibration;
        bool automatic;
        uint32_t distance;
    };
    // Traced: custom with the slider untouched gives 20, automatic gives 2, 3.4 gives 30 and 3.5
    // gives 40, so the slider value is expected rounded half up and stored times ten.
    const Case cases[] = {
        {"custom, slider not moved", {kCalibrationOn, performance_items::kLiftOffCustom}, 0, true, false, 20},
        {"automatic", {kCalibrationOn, kLiftOffAuto}, 0, true, true, 2},
        {"custom at 3.4 rounds down",
         {kCalibrationOn, performance_items::kLiftOffCustom},
         3.4f,
         true,
         false,
         30},
        {"custom at 3.5 rounds up",
         {kCalibrationOn, performance_items::kLiftOffCustom},
         3.5f,
         true,
         false,
         40},
        {"calibration off keeps the distance", {kCalibrationOff}, 0, false, false, 40},
    };
    // All cases share one page and configuration, in order: the last case expects the 40 left by
    // the 3.5 case.
    OpenPage(kModels[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_page->SetCalibrationRunner(
            [&](CWnd& parent, SurfaceCalibrationRecord& record, uint32_t low, uint32_t high) {
                ScriptedCalibrationPopup popup(parent, record, low, high, [&](ScriptedCalibrationPopup& p) {
                    for (int id : c.clicks)
                        Press(p, id);
                    if (c.slider > 0)
                        p.SendMessage(WM_SLIDER_COMMITTED, std::bit_cast<uint32_t>(c.slider), kLiftOffSlider);
                    Press(p, kSensorOk);
                });
                return popup.DoModal() == IDOK;
            });
        ClickOnPage(kSurfaceCalibration);
        EXPECT_EQ(Cfg().GetSurfaceCalibration(), c.calibration);
        EXPECT_EQ(Cfg().GetLiftOffAutomatic(), c.automatic);
        EXPECT_EQ(Cfg().GetLiftOffDistance(), c.distance);
    }
    // Apply is checked once after all five cases.
    EXPECT_TRUE(ApplyEnabled());
}

// Against an emulated mouse reached in-process.
class AdjustPerformanceWriteTest : public AdjustPerformanceTest {
protected:
    void SetUp() override {
        AdjustPerformanceTest::SetUp();
        CEmulator::Options options;
        // The emulator keeps its device state under the test folder.
        options.stateFolder = m_folder.Path("devices").string() + "/";
        m_emulator = std::make_shared<CEmulator>(options);
    }
    void TearDown() override {
        AdjustPerformanceTest::TearDown();
        // The mouse is released only after the base teardown has run.
        m_mouse.reset();
    }
    void PumpUntil(const std::function<bool()>& done) {
        MSG msg;
        // Pumps real messages until done() holds; GetMessage returning 0 on WM_QUIT also ends the
        // loop, and with no messages it blocks.
        while (!done() && GetMessage(&msg, nullptr, 0, 0))
            PumpMessage(msg);
    }

    std::shared_ptr<CEmulator> m_emulator;
    std::unique_ptr<CMouse> m_mouse;
};

TEST_F(AdjustPerformanceWriteTest, ASensitivityAndRateChangedOnThePageAreOnTheMouseAfterARestart) {
    m_mouse = std::make_unique<CMouse>(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
    ASSERT_TRUE(m_mouse->Initialize(m_config.get()));
    OpenPage(m_mouse.get());
    // The page's first exchange with the mouse must finish before the changes, so the values set
    // below are not overwritten by it.
    Advance(250);
    PumpUntil([&] { return !m_mouse->IsBusy(); });
    // Picks a rate index other than the current one: current 1 gives 2, and 0 or 2 gives 1.
    const tPollingRate otherRate = Cfg().GetPollingRate() == 1 ? 2 : 1;
    Slide(kThumbXY, 3200, WM_SLIDER_COMMITTED);
    // The rate button is found as kRate1 plus the index, matching the order the rate test checks.
    ClickOnPage(kRate1 + otherRate);
    Click(frame_items::kOk);
    // OK closes the window and writes to the mouse; the test waits for both.
    PumpUntil([&] { return m_window->HasClosed() && !m_mouse->IsBusy(); });

    // A new configuration with a different save folder, so the values read back can come only from
    // the emulated mouse, not from files the first configuration saved.
    CCorvantisRefreshConfig fresh(tCorvantisModel::Refresh,
                                  plat::Utf8ToUtf16(m_folder.Path("other").string() + "/"));
    CMouse reader(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
    ASSERT_TRUE(reader.Initialize(&fresh));
    ASSERT_TRUE(reader.Transfer(&fresh, kTransferRead, MASK_FULL_READ));
    // Falls back to the first profile when the read leaves no active profile.
    IMouseProfile* profile = fresh.GetActiveProfile() ? fresh.GetActiveProfile() : fresh.GetProfile(0);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(fresh.GetSensitivityDPI(profile), 3200u);
    EXPECT_EQ(fresh.GetPollingRate(), otherRate);
}

} // namespace
} // namespace config_test

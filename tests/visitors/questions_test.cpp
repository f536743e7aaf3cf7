// The visitor's questions: the question buttons shown while it may talk, answers translated at the moment asked,
// the fixed text for an unknown question, and shared buttons that answer for the visitor that started last.
#include "tests/support/VisitorShop.h"

#include "platform/Localization.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

void GiveAnswers(Enemy& v) {
    v.answer1 = "Visitor Answer 1";
    v.answer2 = "Visitor Answer 2";
    v.answer3 = "Visitor Answer 3";
    v.answer4 = "Visitor Answer 4";
}

// Numbers start at 1, so Q1 is shop.buttons[0].
std::string ButtonPath(int number) { return "/Shop/UI/Questions/Q" + std::to_string(number); }

// A visitor that stands at the till and lays out (nothing) in its first frame.
Enemy& TalkingVisitor(VisitorShop& shop, const std::string& name) {
    Enemy& v = shop.AddVisitor(name, {.standing = true});
    GiveAnswers(v);
    // The answers are set before the visitor is switched on. With no shelf points and no walk to
    // make, a single step brings it to the talking stage, which the check below confirms.
    v.gameObject().SetActive(true);
    shop.tw.Step();
    EXPECT_TRUE(v.canTalk);
    return v;
}

TEST(Questions, EachOfTheFirstFourButtonsAnswersItsQuestion) {
    // One button fewer than the four answers, exactly four, and one more.
    for (int count : {3, 4, 5}) {
        SCOPED_TRACE(testing::Message() << count << " buttons");
        TestWorld tw;
        VisitorShop shop(tw, {.navFloor = false, .shelfPoints = 0, .dialogButtons = count});
        Enemy& v = TalkingVisitor(shop, "Visitor");
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(shop.buttons[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i >= 4)
                << "the start hides the first four buttons only";
        EXPECT_FALSE(shop.questionsPanel->activeSelf());
        EXPECT_FALSE(shop.dialogPanel->activeSelf());

        v.ShowDialogButtons();
        EXPECT_TRUE(shop.questionsPanel->activeSelf());
        for (Button* b : shop.buttons) EXPECT_TRUE(b->gameObject().activeSelf());
        EXPECT_FALSE(shop.dialogPanel->activeSelf()) << "showing the questions leaves the answer panel alone";

        const char* answers[] = {"I live just around the corner.", "I need bread and milk.",
                                 "I come here every evening.", "Nobody is waiting for me at home."};
        for (int n = 1; n <= std::min(count, 4); ++n) {
            tw.ClickButton(ButtonPath(n));
            tw.Step();
            EXPECT_TRUE(shop.dialogPanel->activeSelf());
            EXPECT_EQ(shop.dialogText->text(), answers[n - 1]) << "button " << n;
        }
        // The text still holds answer 4 from the last pass of the loop above, so finding it
        // unchanged shows that the click wrote no other answer.
        if (count == 5) {
            tw.ClickButton(ButtonPath(5));
            tw.Step();
            EXPECT_EQ(shop.dialogText->text(), answers[3]) << "the fifth button gets no answer from the visitor";
        }
        // Q4 does not exist here, yet the answer does: ShowAnswer goes by the number, not by the
        // buttons.
        if (count == 3) {
            v.ShowAnswer(4);
            EXPECT_EQ(shop.dialogText->text(), answers[3]) << "answer 4 through another caller";
        }

        v.HideDialogButtons();
        EXPECT_FALSE(shop.questionsPanel->activeSelf());
        EXPECT_FALSE(shop.dialogPanel->activeSelf()) << "looking away closes the answer too";
        for (Button* b : shop.buttons) EXPECT_FALSE(b->gameObject().activeSelf());
    }
}

TEST(Questions, UnknownNumbersUntranslatedTermsAndTheCurrentLanguage) {
    TestWorld tw;
    VisitorShop shop(tw, {.navFloor = false, .shelfPoints = 0});
    Enemy& v = TalkingVisitor(shop, "Visitor");
    // Just outside the valid range of 1 to 4, on both sides. The text is emptied each time, so the
    // second pass cannot succeed on what the first one left.
    for (int n : {0, 5}) {
        shop.dialogText->SetText("");
        v.ShowAnswer(n);
        EXPECT_TRUE(shop.dialogPanel->activeSelf());
        EXPECT_EQ(shop.dialogText->text(), "Неизвестный вопрос") << n;
    }

    v.answer2 = "Ответ на второй вопрос";  // the default term, which the table does not hold
    // The panel opens even so, and the earlier fixed text is replaced by an empty one.
    v.ShowAnswer(2);
    EXPECT_TRUE(shop.dialogPanel->activeSelf());
    EXPECT_EQ(shop.dialogText->text(), "");

    ASSERT_TRUE(Localization::Current().SetCurrentLanguage("Russian"));
    v.ShowAnswer(1);
    EXPECT_EQ(shop.dialogText->text(), "Я живу тут за углом.") << "translated when asked";
    ASSERT_TRUE(Localization::Current().SetCurrentLanguage("German"));
    EXPECT_EQ(shop.dialogText->text(), "Я живу тут за углом.") << "a shown answer stays as it was";
}

TEST(Questions, NoAnswerPanelIsShownWithoutItsPanelOrText) {
    TestWorld tw;
    VisitorShop shop(tw, {.navFloor = false, .shelfPoints = 0});
    Enemy& v = TalkingVisitor(shop, "Visitor");
    // The text is missing while the panel is still set, so the panel must not open with nothing to
    // write into.
    v.dialogText = nullptr;
    v.ShowAnswer(1);
    EXPECT_FALSE(shop.dialogPanel->activeSelf());
}

// Follows the visitor through three stages: shopping, when questions are refused; waiting at the
// till, when they open; and paid, when they are refused again although it is still on its way out.
TEST(Questions, OnlyWhileTheVisitorMayTalk) {
    TestWorld tw;
    VisitorShop shop(tw, {.shelfPoints = 1});
    Enemy& v = shop.AddVisitor("Visitor");
    shop.buyerSystems->ActivateBuyer();
    tw.Step(2);
    v.ShowDialogButtons();
    EXPECT_FALSE(shop.questionsPanel->activeSelf()) << "still shopping";
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(shop.buttons[i]->gameObject().activeSelf());

    ASSERT_TRUE(shop.StepUntil([&] { return v.canTalk; }, 30));
    v.ShowDialogButtons();
    EXPECT_TRUE(shop.questionsPanel->activeSelf());
    // Opens the answer panel, without which the check that payment closes it would prove nothing.
    v.ShowAnswer(1);
    shop.till->ProcessPayment();
    EXPECT_FALSE(shop.questionsPanel->activeSelf()) << "payment closes the questions";
    EXPECT_FALSE(shop.dialogPanel->activeSelf());
    tw.Step(3);
    v.ShowDialogButtons();
    EXPECT_FALSE(shop.questionsPanel->activeSelf()) << "walking out, paid";
}

TEST(Questions, SharedButtonsAnswerForTheVisitorThatStartedLast) {
    TestWorld tw;
    VisitorShop shop(tw, {.navFloor = false, .shelfPoints = 0});
    Enemy& first = TalkingVisitor(shop, "First");
    Enemy& second = shop.AddVisitor("Second", {.at = {3, 0, 0}, .standing = true});
    second.answer1 = "Visitor Answer 3";
    second.gameObject().SetActive(true);
    tw.Step();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(shop.buttons[i]->listenerCount(), 1u) << "rebound, not added";

    second.ShowDialogButtons();
    tw.ClickButton(ButtonPath(1));
    tw.Step();
    EXPECT_EQ(shop.dialogText->text(), "I come here every evening.");

    // The earlier visitor dies; the buttons still belong to the later one and nothing is left dangling.
    first.Die();
    // Lets the first visitor's object be destroyed before the shared buttons are used again.
    tw.Step();
    second.ShowDialogButtons();
    tw.ClickButton(ButtonPath(1));
    tw.Step();
    EXPECT_EQ(shop.dialogText->text(), "I come here every evening.");
}

}  // namespace
}  // namespace gw::test

// The tutorial script: its lesson sequence from the objective panel to the finish, the stored
// progress the finish raises, and the checkpoints entered through the creature's trigger check.

#include "level/objectives_fixture.hpp"

namespace wr::test {
namespace {

// Walks the tutorial script through its lessons by calling the handlers its buttons are bound to,
// entering its checkpoint volumes and advancing the game clock. The fixture builds a level, fills
// in the script's object fields and leaves most of them hidden, so that what appears later is the
// script's doing. Delayed steps are checked just before and just after they fall due. Later tests
// follow the flight, the finish with its payment of picked coins, and the stored progress, which
// moves on only from 1.
class Tutorial : public ObjectivesScene {
 protected:
  void SetUp() override {
    // This has to come first: it makes the flow and the level on which the script is then found.
    // The rest of SetUp only fills in that script's fields.
    BuildObjectives(0, 1);
    GameObject* level = flow->Levels[0].get();
    t = level->GetComponent<GameTutorial>();
    BuildScope scope;
    t->ObjectiveTextString = "Learn To Hunt";
    t->ObjectivePanel = MakeHidden(level, "ObjectivePanel");
    t->ObjectiveText = MakeText(t->ObjectivePanel.get(), "ObjectiveText");
    t->ObjectivePanelNextButton = MakeHidden(t->ObjectivePanel.get(), "Next");
    // The first entry spells out std::pair so that the others can be bare braces, which works only
    // while all the listed fields have the same type.
    for (auto [field, name] : {std::pair{&GameTutorial::Joystick, "Joystick"},
                               {&GameTutorial::JoystickIntroImage, "JoystickIntro"},
                               {&GameTutorial::JoyStickHandImage, "Hand"},
                               {&GameTutorial::TutorialAttckButtons, "AttackButtons"},
                               {&GameTutorial::AttackButtonIntroImage, "AttackIntro"},
                               {&GameTutorial::ClawButonCircleImage, "ClawCircle"},
                               {&GameTutorial::JumpButtonCircleImage, "JumpCircle"},
                               {&GameTutorial::FireButtonCircle, "FireCircle"},
                               {&GameTutorial::FlyButtonCircle, "FlyCircle"},
                               {&GameTutorial::GoToCheckPoint, "GoToCheckPoint"},
                               {&GameTutorial::HomeTrigger, "HomeTrigger"},
                               {&GameTutorial::TutorialCompletePanel, "CompletePanel"},
                               {&GameTutorial::WinParticals, "Win"}})
      t->*field = MakeHidden(level, name);
    // These buttons become children of the attack button panel, so this loop must follow the one
    // that creates it. Each gets a Button component because the tests read whether it is
    // interactable.
    for (auto [field, name] : {std::pair{&GameTutorial::ClawAttackButton, "Claw"},
                               {&GameTutorial::JumpButton, "Jump"},
                               {&GameTutorial::FlyButton, "Fly"},
                               {&GameTutorial::FireButton, "Fire"},
                               {&GameTutorial::EatButton, "Eat"}}) {
      t->*field = MakeHidden(t->TutorialAttckButtons.get(), name);
      (t->*field)->AddComponent<Button>();
    }
    // Only the fly button needs a picture, since its icon changes between "fly_up" and "fly_down"
    // during the flight.
    t->FlyButton->AddComponent<Image>()->picture = "fly_up";
    t->FlyHint = MakeText(level, "FlyHint");
    t->FlyHint->gameObject().SetActive(false);
    struct Place {
      Ref<GameObject> GameTutorial::*field;
      const char* tag;
    };
    // The six checkpoints start switched off, unlike the finish below. A test that skips the step
    // which reveals one has to activate it before entering it.
    for (const Place& p : {Place{&GameTutorial::Trigger1st, "TutorialTriggerOne"},
                           {&GameTutorial::Trigger2nd, "TutorialTriggerTwo"},
                           {&GameTutorial::Trigger3rd, "TutorialTriggerThree"},
                           {&GameTutorial::FlyTrigger1, "FlyTrigger1"},
                           {&GameTutorial::FlyTrigger2, "FlyTrigger2"},
                           {&GameTutorial::FlyTrigger3, "FlyTrigger3"}})
      t->*p.field = Volume(level, p.tag, false);
    finish = Volume(level, "TutorialFinish", true);
    t->Goat = GameObject::Create("Goat", level);  // in the scene, shown at the start
    // The icon is there to be taken away: eating the goat must remove it from the minimap.
    t->Goat->AddComponent<MinimapIcon>();
  }

  bool Interactable(const Ref<GameObject>& button) const { return button->GetComponent<Button>()->interactable; }
  const std::string& FlyIcon() const { return t->FlyButton->GetComponent<Image>()->picture; }
  // Runs the course up to the flight: steps 1 to 10.
  void ToTheFlyLesson() {
    // Callers let 1.5 seconds pass first, so that the hiding of the goat one second in is over
    // before the attack lesson shows it again.
    t->ObjectivePanelOkButton();
    t->JoystickIntroOkButton();
    Enter(t->Trigger1st.get());
    t->NextButtonFunctionOnObjectivePanel();
    t->AttakIntroImageOkButton();
    t->OnClawAttackButtonPress();
    t->OnGoatDeth();
    t->EatButtonFun();
    // Eating takes four seconds to hand on to the next lesson, so 4.1 is just past it.
    Run(4.1);
    t->JumpButtonActive();
    t->OnJumpButtonPress();
    // The fly button appears three seconds after the jump, so the helper returns with it already
    // on screen.
    Run(3.1);
  }

  GameTutorial* t = nullptr;
  GameObject* finish = nullptr;
};

TEST_F(Tutorial, OpensOnTheObjectiveAndHidesTheGoatASecondIn) {
  Run(0.5);
  EXPECT_EQ(GameTutorial::Instance.get(), t);
  EXPECT_TRUE(Shown(t->ObjectivePanel));
  EXPECT_EQ(t->ObjectiveText->text(), "Learn To Hunt");
  EXPECT_TRUE(Shown(t->TutorialAttckButtons));
  EXPECT_FLOAT_EQ(TimeManager::TotalTime, 1500);
  EXPECT_TRUE(Shown(t->Goat));
  // The goat is hidden one second in: 0.5 is before that moment and 0.5 + 0.6 = 1.1 is after it.
  Run(0.6);
  EXPECT_FALSE(Shown(t->Goat));
  Run(30);
  EXPECT_FALSE(TimeManager::IstimeStart) << "the tutorial never starts the countdown";
}

TEST_F(Tutorial, WalkingLessonEndsOnTheHuntTextWithItsSpaces) {
  Run(1.5);
  t->ObjectivePanelOkButton();
  EXPECT_FALSE(Shown(t->ObjectivePanel));
  EXPECT_TRUE(Shown(t->JoystickIntroImage));
  t->JoystickIntroOkButton();
  for (auto* o : {&t->JoyStickHandImage, &t->Joystick, &t->Trigger1st, &t->GoToCheckPoint}) EXPECT_TRUE(Shown(*o));
  // One click for each of the two OK buttons.
  EXPECT_EQ(Plays("ButtonClick"), 2);

  Enter(t->Trigger1st.get());
  EXPECT_EQ(Plays("CheckPoint"), 1);
  EXPECT_FALSE(Shown(t->Trigger1st));
  EXPECT_TRUE(IconRemoved(t->Trigger1st.get()));
  EXPECT_FALSE(Shown(t->JoyStickHandImage));
  EXPECT_FALSE(Shown(t->GoToCheckPoint));
  EXPECT_TRUE(Shown(t->ObjectivePanel));
  EXPECT_TRUE(Shown(t->ObjectivePanelNextButton));
  // The leading and trailing spaces are part of the expected text, so trimming it would fail here.
  EXPECT_EQ(t->ObjectiveText->text(), " WELL DONE! Now It's Time To Hunt. Find Your Prey ");
  EXPECT_FALSE(Shown(t->Goat)) << "the goat waits for the attack lesson";

  t->NextButtonFunctionOnObjectivePanel();
  // The third checkpoint loses its icon although the player never entered it on this route.
  EXPECT_TRUE(IconRemoved(t->Trigger3rd.get()));
  EXPECT_TRUE(Shown(t->AttackButtonIntroImage));
  EXPECT_FALSE(Shown(t->Goat));
  EXPECT_FALSE(Shown(t->ClawAttackButton));
  t->AttakIntroImageOkButton();
  EXPECT_TRUE(Shown(t->Goat));
  EXPECT_TRUE(Shown(t->ClawAttackButton));
  EXPECT_TRUE(Shown(t->ClawButonCircleImage));
}

TEST_F(Tutorial, AttackEatAndJumpLessonsHandOnFromButtonToButton) {
  Run(1.5);
  // The test starts at the attack lesson without the walking lesson; the handlers called here work
  // without those earlier steps.
  t->AttakIntroImageOkButton();
  t->OnClawAttackButtonPress();
  EXPECT_FALSE(Interactable(t->ClawAttackButton));
  EXPECT_TRUE(Shown(t->ClawAttackButton)) << "disabled, not hidden";
  EXPECT_TRUE(Shown(t->FireButton));
  t->OnGoatDeth();
  EXPECT_FALSE(Shown(t->Joystick));
  EXPECT_TRUE(Shown(t->EatButton));
  EXPECT_FALSE(Interactable(t->FireButton));
  t->EatButtonFun();
  EXPECT_TRUE(IconRemoved(t->Goat.get()));
  EXPECT_TRUE(Shown(t->Joystick));
  // The two runs fall on either side of the four-second meal, at 3.9 and 4.1 seconds. The goat
  // must stay visible until it ends, and only then does the home trigger appear.
  Run(3.9);
  EXPECT_TRUE(Shown(t->Goat));
  EXPECT_FALSE(Shown(t->HomeTrigger));
  Run(0.2);
  EXPECT_FALSE(Shown(t->Goat));
  EXPECT_FALSE(Shown(t->EatButton));
  EXPECT_TRUE(Shown(t->HomeTrigger));

  t->JumpButtonActive();
  EXPECT_TRUE(Shown(t->JumpButtonCircleImage));
  t->OnJumpButtonPress();
  EXPECT_FALSE(Interactable(t->JumpButton));
  EXPECT_FALSE(Shown(t->JumpButtonCircleImage));
  // The same bracketing for the jump: still no fly button at 2.9 seconds, there at 3.1.
  Run(2.9);
  EXPECT_FALSE(Shown(t->FlyButton));
  Run(0.2);
  EXPECT_TRUE(Shown(t->FlyButton));
  EXPECT_TRUE(Shown(t->FlyButtonCircle));
}

TEST_F(Tutorial, TheFlyButtonTakesOffOnceLandsOnceAndThenStaysDisabled) {
  Run(1.5);
  ToTheFlyLesson();
  Button* fly = t->FlyButton->GetComponent<Button>();
  // Press reports whether the button accepts a click. The handler is then called by hand, so each
  // accepted press is paired with exactly one call.
  ASSERT_TRUE(fly->Press());
  t->ONFlyButtonClick();  // the button's binding
  EXPECT_TRUE(t->Flyied);
  EXPECT_EQ(FlyIcon(), "fly_down");
  EXPECT_FALSE(fly->Press()) << "no landing before the flying checkpoint";
  EXPECT_TRUE(Shown(t->FlyTrigger1));
  EXPECT_TRUE(Shown(t->GoToCheckPoint));
  EXPECT_FALSE(Interactable(t->ClawAttackButton));

  // The walking lesson has already played this sound, so the check compares against a count taken
  // here instead of a fixed number.
  const int checkpoints = Plays("CheckPoint");
  Enter(t->FlyTrigger1.get());
  EXPECT_EQ(Plays("CheckPoint"), checkpoints + 1) << "one sound for the pair of steps";
  EXPECT_FALSE(Shown(t->FlyTrigger1));
  EXPECT_TRUE(IconRemoved(t->FlyTrigger1.get()));
  EXPECT_TRUE(IconRemoved(t->FlyTrigger3.get()));
  EXPECT_FALSE(Shown(t->GoToCheckPoint));
  EXPECT_TRUE(Shown(t->FlyButtonCircle));

  // The home trigger has been showing since the meal ended. Hiding it by hand is what lets the
  // check below prove that landing shows it.
  t->HomeTrigger->SetActive(false);
  ASSERT_TRUE(fly->Press());
  t->ONFlyButtonClick();
  EXPECT_EQ(FlyIcon(), "fly_up");
  EXPECT_FALSE(Shown(t->FlyButtonCircle));
  EXPECT_TRUE(Shown(t->HomeTrigger));
  EXPECT_FALSE(fly->Press()) << "a third press is impossible";
  EXPECT_TRUE(Shown(t->FlyButton));
}

// Winged or not, every creature goes through the same presses; the hint says what FLY does.
TEST_F(Tutorial, TheFlyHintSaysWhatEachStepOfTheFlightAsksOfAnyCreature) {
  Run(1.5);
  ToTheFlyLesson();
  const GameObject& hint = t->FlyHint->gameObject();
  ASSERT_TRUE(hint.activeInHierarchy());
  EXPECT_EQ(t->FlyHint->text(), GameTutorial::kFlyHint);
  // The hint follows the flight: it changes on take-off, changes again at the flying checkpoint
  // and goes away on landing.
  t->ONFlyButtonClick();
  EXPECT_EQ(t->FlyHint->text(), GameTutorial::kFlyToHint);
  Enter(t->FlyTrigger1.get());
  EXPECT_EQ(t->FlyHint->text(), GameTutorial::kLandHint);
  EXPECT_TRUE(hint.activeInHierarchy());
  t->ONFlyButtonClick();
  EXPECT_FALSE(hint.activeInHierarchy());
}

TEST_F(Tutorial, TheSecondCheckpointsMakeThreePointCourses) {
  Run(1.5);
  // Nothing earlier in this test reveals the second checkpoint, so it is switched on by hand.
  // Entering it reveals the third, and the third leads to the same hunt text that the first
  // checkpoint gives on the short course.
  t->Trigger2nd->SetActive(true);
  Enter(t->Trigger2nd.get());
  EXPECT_FALSE(Shown(t->Trigger2nd));
  EXPECT_TRUE(Shown(t->Trigger3rd));
  Enter(t->Trigger3rd.get());
  EXPECT_FALSE(Shown(t->Trigger3rd));
  EXPECT_EQ(t->ObjectiveText->text(), GameTutorial::kHuntText);

  t->FlyTrigger2->SetActive(true);
  Enter(t->FlyTrigger2.get());
  EXPECT_TRUE(Shown(t->FlyTrigger3));
  Enter(t->FlyTrigger3.get());
  EXPECT_FALSE(Shown(t->FlyTrigger3));
  EXPECT_TRUE(Interactable(t->FlyButton));
  // Four volumes were entered, but only the two second checkpoints play the sound.
  EXPECT_EQ(Plays("CheckPoint"), 2) << "the third checkpoints have no sound of their own";
}

TEST_F(Tutorial, TheFinishRunsOnceAndShowsThePanelFiveSecondsLater) {
  Prefs::Current().SetInt("lvlunlock", 1);
  Run(1.5);
  // Shown beforehand so that its disappearance at the finish can be seen.
  t->HomeTrigger->SetActive(true);
  Enter(finish);
  EXPECT_TRUE(flow->IsCompleted);
  EXPECT_FALSE(Shown(t->HomeTrigger));
  EXPECT_TRUE(Shown(t->WinParticals));
  EXPECT_TRUE(Shown(hud->AnimatedCamera));
  Enter(finish);  // a second entry is ignored
  EXPECT_EQ(Plays("CheckPoint"), 1);
  Run(0.9);
  EXPECT_EQ(Plays("WinLevel"), 0);
  Run(0.2);
  EXPECT_EQ(Plays("WinLevel"), 1);
  // The runs since the finish add up to 0.9 + 0.2 + 3.8 = 4.9 seconds, just short of the panel.
  // The stored progress must still be 1 here, because it is raised together with the panel and not
  // on entry.
  Run(3.8);
  EXPECT_FALSE(Shown(t->TutorialCompletePanel));
  EXPECT_EQ(Prefs::Current().GetInt("lvlunlock", 0), 1);
  Run(0.2);
  EXPECT_TRUE(Shown(t->TutorialCompletePanel));
  EXPECT_EQ(Prefs::Current().GetInt("lvlunlock", 0), 2);
  // Long enough for a second win sound or panel to come due, had the repeated entry started the
  // sequence again.
  Run(6);
  EXPECT_EQ(Plays("WinLevel"), 1);
  EXPECT_EQ(Coins(), 0) << "the tutorial pays nothing";
}

// The coin pop-ups promise 25 each; the finish pays what was picked up, as a level's end does.
TEST_F(Tutorial, CoinsPickedOnTheCourseArePaidWhenTheTutorialIsFinished) {
  Prefs::Current().SetInt("lvlunlock", 1);
  Run(0.1);
  // Two pick-ups at 25 each make the 50 expected below. They collect in PickedCoins and reach the
  // stored coins only with the finish.
  hud->PicUpCoinsAdded();
  hud->PicUpCoinsAdded();
  Run(2.1);
  EXPECT_EQ(hud->PickedCoins, 50);
  EXPECT_EQ(Coins(), 0) << "nothing is paid before the finish";
  Enter(finish);
  Run(4.9);
  EXPECT_EQ(Coins(), 0);
  Run(0.2);
  EXPECT_EQ(Coins(), 50);
  // This entry comes after the payment has been made, whereas the test above repeats the entry
  // while the sequence is still waiting.
  Enter(finish);
  Run(6);
  EXPECT_EQ(Coins(), 50) << "paid once";
}

struct ProgressCase {
  int stored;  // -1: the key is absent, as on a fresh install
  int after;   // -1: still absent
};

// GoogleTest finds this overload by argument type and uses it to name the case in a failure
// message, instead of dumping the struct's bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << "stored " << c.stored << " after " << c.after; }

class TutorialProgress : public Tutorial, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(TutorialProgress, OnlyAProgressOfOneMovesOn) {
  if (GetParam().stored >= 0) Prefs::Current().SetInt("lvlunlock", GetParam().stored);
  Run(0.1);
  // Calls the finish handler directly, without entering the volume; 5.2 seconds then takes it past
  // the five-second delay at which progress is stored.
  t->ONTutorialCompleteTrigger();
  Run(5.2);
  Prefs& prefs = Prefs::Current();
  if (GetParam().after < 0) {
    // An absent key has to stay absent, which a plain read could not tell apart from a stored
    // value equal to its default.
    EXPECT_FALSE(prefs.HasKey("lvlunlock"));
  } else {
    // The default -7 matches no expected result, so a key that went missing cannot pass as a
    // correct value.
    EXPECT_EQ(prefs.GetInt("lvlunlock", -7), GetParam().after);
  }
}

// Only 1 becomes 2. A stored 0 is not lifted, and replaying the tutorial at 2 or 7 neither raises
// nor lowers the progress.
INSTANTIATE_TEST_SUITE_P(Stored, TutorialProgress,
                         ::testing::Values(ProgressCase{-1, -1}, ProgressCase{0, 0}, ProgressCase{1, 2},
                                           ProgressCase{2, 2}, ProgressCase{7, 7}));

}  // namespace
}  // namespace wr::test

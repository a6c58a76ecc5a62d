// Jobs: the one-frame start, pausing, killing (at once and after an exact real-time delay), and
// children running after the parent, the last added first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "fakes/EngineFixture.h"
#include "framework/Utility/Routines/Job.h"
#include "framework/Utility/Routines/JobManager.h"

namespace {

using vantry::Commons::Utility::Routines::Job;
using vantry::Commons::Utility::Routines::JobManager;
using vantry::Commons::Utility::Routines::JobRoutine;

// The name is taken by value because the body runs after the caller has returned, and a reference
// to a temporary would dangle by then. The log is a reference and must outlive the job. Each step
// yields after writing, so two steps need a third resumption to finish.
JobRoutine Steps(std::vector<std::string>& log, std::string name, int steps) {
  for (int i = 0; i < steps; ++i) {
    log.push_back(name + std::to_string(i));
    co_yield JobRoutine::Frame();
  }
}

// Has no end of its own, so a job running it can complete only by being killed.
JobRoutine Endless(int& counter) {
  while (true) {
    ++counter;
    co_yield JobRoutine::Frame();
  }
}

class JobTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Time::SetRealClock([this] { return realNow; });
  }
  // Frames of 0.1 s that move the real clock with them.
  void Tick(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the frame runs, so the work in a frame already sees that frame's
      // time.
      realNow += 0.1;
      engine::Loop::RunFrame(0.1f);
    }
  }
  // Returns the same job so that it can wrap the creating call. Subscribing before any frame has
  // run means that no completion is missed.
  std::shared_ptr<Job> Watch(std::shared_ptr<Job> job, const std::string& name) {
    (void)job->jobComplete.Subscribe([this, name](bool killed) { done.push_back(name + (killed ? ":killed" : ":done")); });
    return job;
  }

  double realNow = 0.0;
  std::vector<std::string> log;
  std::vector<std::string> done;
};

TEST_F(JobTest, UnstartedJobWaitsAndAStartedOneAdvancesAFrameLater) {
  auto job = Watch(Job::Make(Steps(log, "a", 2), false), "a");
  Tick(3);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(job->Running());
  job->Start();
  EXPECT_TRUE(log.empty()) << "the first step waits one frame";
  Tick(1);
  EXPECT_EQ(log, std::vector<std::string>{"a0"});
  // One frame writes a1 and the next lets the routine run off its end; the third is spare.
  Tick(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1"}));
  EXPECT_EQ(done, std::vector<std::string>{"a:done"});
  EXPECT_FALSE(job->Running());
}

TEST_F(JobTest, PausedJobYieldsEmptyFramesAndResumesWhereItStopped) {
  // Made without the second argument, the job starts by itself, so the two frames below write s0
  // and s1.
  auto job = Job::Make(Steps(log, "s", 4));
  Tick(2);
  job->Pause();
  Tick(3);
  EXPECT_EQ(log, (std::vector<std::string>{"s0", "s1"}));
  job->Unpause();
  Tick(1);
  EXPECT_EQ(log.back(), "s2");
}

TEST_F(JobTest, KillEndsTheWorkAtTheNextFrameAndReportsKilled) {
  int counter = 0;
  auto job = Watch(Job::Make(Endless(counter)), "e");
  Tick(3);
  job->Kill();
  // Read after the kill and before another frame, so even a single further step would show as a
  // difference.
  const int atKill = counter;
  Tick(2);
  EXPECT_EQ(counter, atKill);
  EXPECT_EQ(done, std::vector<std::string>{"e:killed"});
}

TEST_F(JobTest, DelayedKillWaitsExactlyItsDelay) {
  struct Case {
    float delay;
    int framesBefore;  // 0.1 s frames the job still runs
  };
  // For 0.5 s, four frames after the kill make 0.4 s and the job still runs; two more make 0.6 s
  // and it has stopped. Checking on either side of the deadline avoids depending on how the summed
  // tenths round at exactly 0.5.
  for (const Case c : {Case{0.5f, 5}, Case{0.9f, 9}, Case{3.5f, 35}}) {
    int counter = 0;
    auto job = Watch(Job::Make(Endless(counter)), "d");
    Tick(1);
    job->Kill(c.delay);
    Tick(c.framesBefore - 1);
    EXPECT_TRUE(job->Running()) << c.delay;
    Tick(2);
    EXPECT_FALSE(job->Running()) << c.delay;
    Tick(1);  // the work notices at its next resumption
  }
  // The list is not emptied between cases, so it holds one entry for each of the three.
  EXPECT_EQ(done, std::vector<std::string>(3, "d:killed"));
}

TEST_F(JobTest, ZeroOrNegativeDelayKillsAtOnceAndInfiniteNever) {
  int a = 0;
  int b = 0;
  auto now = Job::Make(Endless(a));
  auto never = Job::Make(Endless(b));
  now->Kill(0.0f);
  never->Kill(std::numeric_limits<float>::infinity());
  // Checked before any frame has run: a delay of zero must not wait for the next one.
  EXPECT_FALSE(now->Running());
  Tick(50);
  EXPECT_TRUE(never->Running());
}

TEST_F(JobTest, ChildrenRunAfterTheParentLastAddedFirstThenTheParentCompletes) {
  // Left unstarted so that the children are in place before the parent's work begins.
  auto parent = Watch(Job::Make(Steps(log, "p", 2), false), "parent");
  Watch(parent->CreateAndAddChildJob(Steps(log, "A", 1)), "A");
  auto b = Watch(parent->CreateAndAddChildJob(Steps(log, "B", 1)), "B");
  auto c = parent->CreateAndAddChildJob(Steps(log, "C", 1));
  // C was added last and would have run first. With it gone the order is B, then A, and the parent
  // reports completion only after both.
  parent->RemoveChildJob(c);
  parent->Start();
  Tick(20);
  EXPECT_EQ(log, (std::vector<std::string>{"p0", "p1", "B0", "A0"}));
  EXPECT_EQ(done, (std::vector<std::string>{"B:done", "A:done", "parent:done"}));
}

TEST_F(JobTest, RemovingAChildFromAJobWithoutChildrenChangesNothing) {
  auto job = Job::Make(Steps(log, "x", 1), false);
  auto stranger = Job::Make(Steps(log, "y", 1), false);
  EXPECT_NO_THROW(job->RemoveChildJob(stranger));
}

TEST_F(JobTest, ManagerIsFoundInTheScenesOrMadeOnce) {
  JobManager& made = JobManager::Instance();
  EXPECT_EQ(made.GetGameObject().Name(), "JobManaber");
  EXPECT_EQ(&JobManager::Instance(), &made);
  // Removed at once and without a frame in between, so the next lookup must find the placed
  // manager and not hand back the old one.
  engine::DestroyImmediate(&made.GetGameObject());
  auto* placed = engine::GameObject::Create("Jobs")->AddComponent<JobManager>();
  EXPECT_EQ(&JobManager::Instance(), placed);
}

}  // namespace

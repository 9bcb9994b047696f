#pragma once
// How many threads the physics worlds step on. Bullet keeps one pool of worker threads for the program (its
// own task scheduler, made at the first world that wants more than one thread); each world steps on the
// count it was made with, so a change applies to the worlds made after it. Stepping gives the same result
// on any count (ThreadedWorld.h), so the count is a matter of speed only.
namespace rubble::physics_threads {

// Threads for the worlds made from now on: 1 steps on the calling thread only, 0 (the start) picks
// `defaultCount()`. Counts beyond what the pool can run are cut to it.
void setCount(int threads);
// Whether the count was set (`setCount` above 0): a world then shares every step with enough work among its
// threads; with the default count it shares a step only while that measures faster (ThreadChooser.h).
bool countIsSet();
// The count a world made now steps on: always 1 where Bullet is built without threads (the system's Bullet,
// the browser build).
int count();
// One a core this process may use, up to four: a wreck gains little from more (and a phone's other cores are
// slow ones).
int defaultCount();
// The most any world can have here: Bullet's pool size, 1 without threads.
int available();

// The count for a world being made, with Bullet's scheduler set to it (the world's dispatcher asks it).
int forNewWorld();
// Points Bullet's task scheduler at `threads` threads (Bullet's sequential scheduler for 1), for the coming
// step or the making of a world's dispatcher.
void use(int threads);

}  // namespace rubble::physics_threads

-- The helpers every stage script shares: the difficulty rules, the pauses and spells of the
-- timeline, launches of enemies, the volleys, the bullets' common habits, held children and
-- their serial ids, and the boss's scene, turn, phases and leaving. Each stage loads it first
-- with dofile("data/stage_kit.lua") (the game runs in its game folder), then sets stageWeight
-- if it runs heavier than the first stages.
-- The playfield is getMaxX() by getMaxY() units; heading 0 points down the screen, pi/2 right.

PI = math.pi

-- Difficulty: the rank (0.5 as shipped) grows bullet counts and shortens pauses, times the
-- stage's weight; at the shipped rank and a weight of 1 each is the written value. Each
-- doubling of the rank adds half the written density: Easy (0.25) has half of it, Lunatic
-- (1.0) one and a half, so that the faster bullets of the higher ranks, which leave the field
-- sooner, do not hide the difference.
stageWeight = 1

function density()
  return math.max(0.2, 1 + 0.5 * math.log(2 * getRank()) / math.log(2)) * stageWeight
end

-- A bullet count grown with the rank.
function scaled(n)
  return math.max(1, math.floor(n * density() + 0.5))
end

-- An even count, for aimed fans whose middle gap is where the ship stands.
function evenScaled(n)
  return 2 * scaled(n / 2)
end

-- A pause between volleys shortened with the rank.
function period(n)
  return math.max(2, math.floor(n / density() + 0.5))
end

-- The turn of a cycle of n turns (shortened by the rank, see period) at which its written turn
-- at falls: the same share of the shortened cycle, so that it comes in every cycle at every
-- rank.
function within(n, at)
  return math.floor(at * period(n) / n)
end

-- True on every n-th turn (shortened by the rank) of a function called every turn.
function every(t, n)
  return t % period(n) == 0
end

-- Speeds grow with the rank: the first four stages scale each speed with faster(speed), the
-- later ones multiply by pace(), which grows more gently.
function faster(speed)
  return speed * (0.75 + 0.5 * getRank())
end

function pace()
  return 0.8 + 0.4 * getRank()
end

-- The timeline ----------------------------------------------------------------------------

-- Pauses the stage timeline for n turns.
function pause(n)
  wait(n)
  coroutine.yield()
end

-- Runs fn(k) every step turns for the given number of turns, k counting the turns.
function during(turns, step, fn)
  for k = 0, turns - 1, step do
    fn(k)
    pause(step)
  end
end

-- Whether the small enemies are roused: the later stages' spells and bosses set it, and while
-- it holds their small enemies join in with aimed shots (each stage says which and when).
roused = false

-- A spell of the timeline: for the given number of turns, every 10 turns, the stage's
-- background(k) and fn(k) beside it when given; the small enemies are roused through it when
-- rouse is true.
function spell(turns, rouse, background, fn)
  roused = rouse
  during(turns, 10, function(k)
    background(k)
    if fn then fn(k) end
  end)
  roused = false
end

-- Announcements: the world shows "STAGE<N>" as the stage begins and "SCENE<n>" as each scene
-- does, all at one place of the field, each for titleTurns turns. So that each reads alone, a
-- scene begins only once the title before it has gone; the stage's first scene waits for the
-- stage's title.
titleTurns = 100
titleShownAt = nil

-- Begins the next scene of the stage, once the last title has gone.
function newScene()
  local now = getGameTurn()
  -- The stage's title was shown on the stage's first turn.
  titleShownAt = titleShownAt or now - getTurn()
  local left = titleShownAt + titleTurns - now
  if left > 0 then pause(left - 1) end
  nextScene()
  titleShownAt = getGameTurn()
end

-- Plays the stage's scenes one after another, then ends the stage.
function playScenes(...)
  for _, scene in ipairs({...}) do scene() end
  stageEnd()
end

-- Runs launch(i) for i = 1 to count, every gap turns: a line of enemies one after another.
function oneByOne(count, gap, launch)
  for i = 1, count do
    launch(i)
    pause(gap)
  end
end

-- Launches --------------------------------------------------------------------------------

-- Launches one enemy at (x, y) with plane velocity (vx, vy) and colour {r, g, b}; the id is
-- optional. A held one is a held child of its launcher.
local function launched(held, name, shape, colour, life, x, y, vx, vy, id)
  blClear(); blName(name); blType(shape); blLife(life)
  blColor(colour[1], colour[2], colour[3])
  if held then blHoldChild(1) end
  blPlaneCoord(); blOffset(x, y)
  if id ~= nil then blId(id) end
  fire(vx, vy)
end

-- Launches one enemy of the stage (see launched) as its held child, so that its noticeParent
-- calls reach top_<suffix>.
function enemy(...)
  launched(true, ...)
end

-- Launches one enemy of the stage (see launched) that the stage does not hold.
function looseEnemy(...)
  launched(false, ...)
end

-- Where an enemy riding right (sense 1) or left (-1) enters: just off that side of the field.
function sideEntry(sense)
  return sense > 0 and -5 or getMaxX() + 5
end

-- A turret's turn begins, at its turn t: it flies in until turn arrive, stops there, and after
-- turn depart leaves along (vx, vy) for good; true while it stands and fires. Flying in it is
-- called again after look turns, or at its arrival when look is not given.
function stands(t, arrive, depart, vx, vy, look)
  if t < arrive then wait(look or arrive - t) return false end
  if t < arrive + 2 then setSpeed(0, 0) end
  if t > depart then setSpeed(vx, vy) wait(100000) return false end
  return true
end

-- Enemies that have done their work leave along (vx, vy) and are not called again.
function leave(vx, vy)
  setSpeed(vx, vy)
  wait(10000)
end

function onField()
  local x, y = getX(), getY()
  return x > -5 and x < getMaxX() + 5 and y > -5 and y < getMaxY() + 5
end

-- Volleys ---------------------------------------------------------------------------------

-- Sets the shape and colour {r, g, b} of the next bullets.
function shotsOf(shape, colour)
  blType(shape); blColor(colour[1], colour[2], colour[3])
end

-- Sets up plain bullets of a shape and colour.
function shots(shape, colour)
  blClear(); shotsOf(shape, colour)
end

-- A fan of n bullets around heading centre (in the current direction mode), spread apart.
function fan(n, speed, centre, spread)
  for i = 0, n - 1 do
    fire(speed, centre + (i - (n - 1) / 2) * spread)
  end
end

-- A ring of n bullets from heading first (in the current direction mode).
function ring(n, speed, first)
  for i = 0, n - 1 do
    fire(speed, first + i * 2 * PI / n)
  end
end

-- The ring of n bullets that sit midway between those of ring(n, speed, first).
function ringBetween(n, speed, first)
  for i = 0, n - 1 do
    fire(speed, first + (i + 0.5) * 2 * PI / n)
  end
end

-- A ring of n bullets aimed so that the ship sits midway between two of them, turned by skew
-- (less than half a gap keeps the ship's place clear).
function gapRing(n, speed, skew)
  blAim()
  ringBetween(n, speed, skew)
end

-- A flower of two rings turning apart: n quick bullets of shape 3 from heading a, and
-- slowCount (n unless given) slow ones of shape 4 from heading -a, each between two of the
-- quick ones. Colours are {r, g, b}.
function flower(n, a, quick, quickColour, slow, slowColour, slowCount)
  blClear(); blAbs(); blPolarCoord()
  shotsOf(3, quickColour)
  ring(n, quick, a)
  shotsOf(4, slowColour)
  ringBetween(slowCount or n, slow, -a)
end

-- The arms of a spiral of n arms, each volley turned from the last one by turn: fired
-- relative to the last bullet, the first arm at a whole turn's n-th plus turn, the others a
-- whole turn's n-th after the one before.
function spiralArms(n, speed, turn)
  blRel()
  fire(speed, 2 * PI / n + turn)
  for k = 2, n do fire(speed, 2 * PI / n) end
end

-- A volley of n arms whose first one is fired at heading first (absolute), each further one a
-- whole turn's n-th after the last.
function armsFrom(n, speed, first)
  blAbs()
  fire(speed, first)
  blRel()
  for k = 1, n - 1 do fire(speed, 2 * PI / n) end
end

-- A curtain of bullets falling at speed across the field, step apart and dy below the one that
-- drops it, with a break of half-width half centred on x = gap.
function curtain(dy, step, gap, half, speed)
  blPlaneCoord()
  for x = step / 2, getMaxX(), step do
    if math.abs(x - gap) > half then
      blOffset(x - getX(), dy)
      fire(0, speed)
    end
  end
end

-- A wall of bullets of a shape and colour flying at (vx, vy) across the whole field, 9 units
-- apart, with a gap 44 wide at a random place.
function wallWithGap(shape, colour, vx, vy)
  local gap = 30 + math.random() * (getMaxX() - 60)
  blClear(); blPlaneCoord(); shotsOf(shape, colour)
  local x = 4
  while x < getMaxX() do
    if math.abs(x - gap) > 22 then
      blOffset(x - getX(), 0)
      fire(vx, vy)
    end
    x = x + 9
  end
end

-- Bullets' habits -------------------------------------------------------------------------

-- Bullets that fly out in a ring of scaled(count), each turned at random, brake and re-aim
-- (see brakeThenAim); their function is name.
function brakingRing(name, shape, colour, count)
  blClear(); blName(name); shotsOf(shape, colour); blAbs(); blPolarCoord()
  local n = scaled(count)
  for i = 0, n - 1 do fire(2.4, i * 2 * PI / n + math.random()) end
end

-- An aimed stream of n bullets in a line, each step faster than the one before it.
function stream(n, speed, step)
  blAim()
  for i = 1, n do fire(speed + i * step, 0) end
end

-- Bullets thrown at speed slow by 0.055 a turn, to no less than least, for their first turns
-- turns: true while they do.
function braking(t, speed, turns, least)
  if t >= turns then return false end
  changeSpeed(math.max(least, speed - t * 0.055))
  wait(0)
  return true
end

-- Bullets thrown at 2.4 brake to a stop over 45 turns, then turn on the ship at speed.
function brakeThenAim(speed)
  if braking(getTurn(), 2.4, 45, 0.1) then return end
  changeDirectionAim(0)
  changeSpeed(speed)
  wait(100000)
end

-- Bullets that brake to a near stop over their first turns, then hang until told otherwise.
function brakeAndHang(turns)
  local t = getTurn()
  if t < turns then
    changeSpeed(math.max(0.03, getSpeed() * (1 - t / turns)))
    wait(3)
    return
  end
  wait(10000)
end

-- Three rows of launches 50 units apart from height top, each riding against the next: the
-- outer rows start on every step-th turn of k, the middle one half a step later.
-- launch(y, sense) launches one row's enemy, riding right for sense 1 and left for -1.
function threeRows(k, step, top, launch)
  if k % step == 0 then launch(top, 1) end
  if k % step == step / 2 then launch(top + 50, -1) end
  if k % step == 0 then launch(top + 100, 1) end
end

-- Held children ---------------------------------------------------------------------------

-- Sets up the launch of held children of a shape and colour {r, g, b}: their function is name
-- and they hear the notices of the one that launches them.
function holding(name, shape, colour)
  blClear(); blName(name); blType(shape); blHoldChild(1)
  blColor(colour[1], colour[2], colour[3])
end

-- Held children thrown and then called: while throwing, launch() throws more of them; else
-- when calling they are all told notice.
function throwOrCall(throwing, calling, notice, launch)
  if throwing then
    launch()
  elseif calling then
    noticeChilden(notice)
  end
end

-- Held children receive every later notice of their parent, even after they are gone, so
-- the ones that act on a notice carry a serial id and answer it once.
serial = 0
answered = {}

function nextSerial()
  serial = serial + 1
  return serial
end

function answerOnce(id)
  if id == nil or answered[id] then return false end
  answered[id] = true
  return true
end

-- A held child that reaches height floor tells its parent notice, once, and is gone.
function callBackBelow(id, floor, notice)
  if getY() > floor then
    if answerOnce(id) then noticeParent(notice) end
    vanish()
  end
  wait(4)
end

-- A held shell told to burst does so once, while on the field: a ring of n bullets of a shape
-- and colour turned at random, and it is gone.
function burstIntoRing(id, shape, colour, n, speed)
  if not answerOnce(id) or not onField() then return end
  blClear(); blAbs(); blPolarCoord(); shotsOf(shape, colour)
  ring(n, speed, math.random() * PI)
  vanish()
end

-- A parent answering a child's call, while on the field, with an aimed spray of n bullets
-- spread apart.
function aimedSpray(shape, colour, n, speed, spread)
  if not onField() then return end
  blClear(); blAim(); blPolarCoord(); shotsOf(shape, colour)
  fan(n, speed, 0, spread)
end

-- True for a living enemy on the first of the calls it gets in one turn (its children's,
-- which come together), so that it answers them once.
answeredTurn = nil

function firstCallThisTurn()
  local t = getTurn()
  if getLife() <= 0 or t == answeredTurn then return false end
  answeredTurn = t
  return true
end

-- The boss ------------------------------------------------------------------------------

-- The boss is the stage's held child: it says bossGone when it is destroyed or has left.
bossGone = false
bossLeaving = false
bossLeft = false
bossPhase = 1

function top_bossGone()
  bossGone = true
end

-- The boss's scene: after 120 turns the boss arrives (see bossArrives); until it is gone,
-- background(k) runs every step turns when given, k counting the turns; then after more turns
-- the scene is over. The optional title is the boss's name on the screen.
function bossScene(name, shape, life, colour, speed, step, background, after, title)
  newScene()
  pause(120)
  bossArrives(name, shape, life, colour, speed, title)
  local k = 0
  while not bossGone do
    if background then background(k) end
    pause(step)
    k = k + step
  end
  pause(after)
end

-- Launches the boss with its full life from the top middle of the field, flying down at speed,
-- named title on the screen when given.
function bossArrives(name, shape, life, colour, speed, title)
  bossLife = life
  blClear(); blName(name); blType(shape); blLife(life); blBoss(title); blHoldChild(1)
  blColor(colour[1], colour[2], colour[3]); blPlaneCoord(); blOffset(getMaxX() / 2, -8)
  fire(0, speed)
end

-- The boss destroyed: its bullets vanish and the stage is told.
function bossDestroyed()
  vanishAllShot()
  noticeParent("bossGone")
end

-- Past its time limit the boss flies off the field along (0, vy), telling its held children
-- lastCall once first when given, and the stage once it is gone; it is called again after
-- turns turns.
function bossLeaves(vy, turns, lastCall)
  if lastCall and not bossLeaving then
    bossLeaving = true
    noticeChilden(lastCall)
  end
  setSpeed(0, vy)
  local gone = getY() < 0
  if vy > 0 then gone = getY() > getMaxY() end
  if gone and not bossLeft then
    bossLeft = true
    noticeParent("bossGone")
  end
  wait(turns)
end

-- The x velocity that keeps the boss swaying about the middle of the field, width to either
-- side, from turn start on.
function swayX(t, start, width, rate)
  return (getMaxX() / 2 + width * math.sin((t - start) * rate) - getX()) * 0.05
end

-- The phase of a boss of three: the third once its life is below share3 of its full life or
-- after turn turn3, else the second below share2 or after turn2, else the first.
function threePhases(t, share2, turn2, share3, turn3)
  local share = getLife() / bossLife
  if share < share3 or t > turn3 then return 3 end
  if share < share2 or t > turn2 then return 2 end
  return 1
end

-- One turn of a boss of three phases, its function called with getTurn(): until turn arrive it
-- flies in, after turn limit it only leaves (leave()). Otherwise steer(t) moves it and
-- phaseAt(t) gives its phase; a new phase stops it, clears the field and rests it 60 turns,
-- else phases[phase](t, p) fires, p counting the turns since its phase began, and it rests
-- rest turns.
function threePhaseBoss(arrive, limit, leave, steer, phaseAt, phases, rest)
  local t = getTurn()
  if t < arrive then wait(arrive - t) return end
  if t > limit then
    leave()
    return
  end
  steer(t)
  local phase = phaseAt(t)
  if phase ~= bossPhase then
    bossPhase = phase
    phaseSince = t + 60
    setSpeed(0, 0)
    vanishAllShot()
    wait(60)
    return
  end
  phases[phase](t, t - (phaseSince or arrive))
  wait(rest)
end

-- The phase of a boss of four: by its life, one for each quarter of its full life it has lost,
-- and by time, one more every phaseTurns after its turn 110, whichever is later.
function fourPhases(t, phaseTurns)
  local f = getLife() / bossLife
  local byLife = 4
  if f > 0.75 then byLife = 1 elseif f > 0.5 then byLife = 2 elseif f > 0.25 then byLife = 3 end
  local byTime = math.floor((t - 110) / phaseTurns) + 1
  return math.min(4, math.max(byLife, byTime))
end

-- One turn of a boss of four phases (see fourPhases): it flies in until its turn 110 and only
-- leaves (leave()) after turn limit; otherwise steer(t, phase) moves it and phases[phase](t)
-- fires, every turn.
function fourPhaseBoss(limit, phaseTurns, leave, steer, phases)
  local t = getTurn()
  if t < 110 then wait(1) return end
  if t > limit then leave() return end
  local phase = fourPhases(t, phaseTurns)
  steer(t, phase)
  phases[phase](t)
  wait(0)
end

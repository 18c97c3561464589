-- The helpers every stage script shares: the difficulty rules, the pause of the timeline,
-- launches of enemies and volleys, and the serial ids of held children. Each stage loads it
-- first with dofile("data/stage_kit.lua") (the game runs in its game folder), then sets
-- stageWeight if it runs heavier than the first stages.
-- The playfield is getMaxX() by getMaxY() units; heading 0 points down the screen, pi/2 right.

PI = math.pi

-- Difficulty: the rank (0.5 as shipped) grows bullet counts and shortens pauses, times the
-- stage's weight; at the shipped rank and a weight of 1 each is the written value.
stageWeight = 1

function density()
  return (0.5 + getRank()) * stageWeight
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

-- Launches one enemy of the stage at (x, y) with velocity (vx, vy), as a held child of the
-- stage so that its noticeParent calls reach top_<suffix>; the id is optional.
function enemy(name, shape, colour, life, x, y, vx, vy, id)
  blClear(); blName(name); blType(shape); blLife(life)
  blColor(colour[1], colour[2], colour[3])
  blHoldChild(1); blPlaneCoord(); blOffset(x, y)
  if id ~= nil then blId(id) end
  fire(vx, vy)
end

-- Launches an enemy with a plane velocity and colour (r, g, b); the id is optional.
function launchEnemy(name, shape, life, x, y, vx, vy, id, r, g, b)
  blClear(); blName(name); blType(shape); blLife(life); blColor(r, g, b)
  blPlaneCoord(); blOffset(x, y)
  if id ~= nil then blId(id) end
  fire(vx, vy)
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

-- Sets up plain bullets of a shape and colour.
function shots(shape, colour)
  blClear(); blType(shape); blColor(colour[1], colour[2], colour[3])
end

-- A fan of n bullets around heading centre (in the current direction mode), spread apart.
function fan(n, speed, centre, spread)
  for i = 0, n - 1 do
    fire(speed, centre + (i - (n - 1) / 2) * spread)
  end
end

-- A ring of n bullets aimed so that the ship sits midway between two of them, turned by skew
-- (less than half a gap keeps the ship's place clear).
function gapRing(n, speed, skew)
  blAim()
  for i = 0, n - 1 do
    fire(speed, (i + 0.5) * 2 * PI / n + skew)
  end
end

-- Three rows of launches 50 units apart from height top, each riding against the next: the
-- outer rows start on every step-th turn of k, the middle one half a step later.
-- launch(y, sense) launches one row's enemy, riding right for sense 1 and left for -1.
function threeRows(k, step, top, launch)
  if k % step == 0 then launch(top, 1) end
  if k % step == step / 2 then launch(top + 50, -1) end
  if k % step == 0 then launch(top + 100, 1) end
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
